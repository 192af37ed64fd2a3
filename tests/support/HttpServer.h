/*
 * Serves prepared responses over loopback from a background thread. The constructor binds and
 * listens before it starts the thread, so Url() can be used at once if Running() is true, and
 * Route() may change the table while requests come in. For each connection the thread reads one
 * request up to the end of its headers, counts the path, sends the response found for it and
 * closes. mutex_ guards the routes and counts that the test and the thread share, and stop_ ends
 * the thread's waits.
 */
#pragma once
// A small HTTP server of the test's own on 127.0.0.1 (a free port), started by the constructor and
// stopped by the destructor. It answers one connection at a time from a table of paths.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tessaly::test {

class HttpServer {
public:
    struct Response {
        int Status = 200;
        std::string Body;
        std::vector<std::pair<std::string, std::string>> Headers;
        bool SendLength = true;  // false: the body ends when the connection closes
        bool Stall = false;      // read the request, then send nothing until the client gives up

        static Response Text(std::string body, bool sendLength = true) {
            Response r;
            r.Body = std::move(body);
            r.SendLength = sendLength;
            return r;
        }
        static Response Redirect(const std::string& to) {
            Response r;
            r.Status = 302;
            r.Headers = {{"Location", to}};
            return r;
        }
        static Response Stalling() {
            Response r;
            r.Stall = true;
            return r;
        }
    };

    HttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname below reads back which one it
        // was.
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            // port_ is still 0 here, so Running() is false, and no thread exists for the
            // destructor to join.
            return;
        }
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HttpServer() {
        // The thread has to be gone before the listener closes, or it could go on polling a
        // descriptor number that has been given to something else.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    bool Running() const { return port_ != 0; }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Setting a path again replaces its response for later requests; one already being answered
    // works on its own copy.
    void Route(const std::string& path, Response r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    // Counts requests for paths without a route too, and counts a request before its response goes
    // out.
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    // Waits in slices of 20 ms so that a set stop_ is noticed soon. A connection closed by the
    // peer also counts as readable; the recv that follows then returns 0.
    bool WaitReadable(int fd) {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            int rc = ::poll(&p, 1, 20);
            if (rc > 0) return true;
            if (rc < 0) return false;
        }
        return false;
    }

    void Serve() {
        while (WaitReadable(listener_)) {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            Answer(fd);
            ::close(fd);
        }
    }

    void Answer(int fd) {
        std::string request;
        char buffer[4096];
        // Reads until the blank line after the headers, however the bytes are split up; a request
        // body is not waited for. The size bound ends the loop for headers that never finish.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            if (!WaitReadable(fd)) return;
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // In "GET /a HTTP/1.1" start is 4 and the next space is at 6, which leaves "/a"; a query
        // string would stay part of the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Response r;
        {
            // The response is copied out so that the lock is free during a slow send or a stall,
            // and Route() and Hits() do not block.
            std::lock_guard lock(mutex_);
            hits_[path] += 1;
            auto it = routes_.find(path);
            if (it != routes_.end()) {
                r = it->second;
            } else {
                r.Status = 404;
                r.Body = "not here";
            }
        }
        if (r.Stall) {
            // Discards what still arrives until the client closes, the connection fails or the
            // server stops.
            while (WaitReadable(fd) && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
            }
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(r.Status) + " Answer\r\nConnection: close\r\n";
        if (r.SendLength) out += "Content-Length: " + std::to_string(r.Body.size()) + "\r\n";
        for (const auto& [k, v] : r.Headers)
            out += k + ": " + v + "\r\n";
        out += "\r\n" + r.Body;
        size_t sent = 0;
        while (sent < out.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a client
            // that has gone an error here instead of a SIGPIPE, which would by default end the
            // whole test process.
            ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Response> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace tessaly::test
