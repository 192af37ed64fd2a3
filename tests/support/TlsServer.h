/*
 * Makes a key and a certificate in a temporary folder, picks a port and starts openssl as a child
 * process whose working directory is the folder of prepared pages. The constructor does this in a
 * fixed order, since the server reads both files and needs its port as it starts, and then waits
 * until a connection succeeds. A step that fails leaves pid_ at -1, which the destructor and
 * Running() both test. Tests add responses through Page() and fetch them through Url(), giving the
 * client Certificate() to verify against.
 */
#pragma once
// An https server of the test's own: openssl's s_server with a certificate made for 127.0.0.1,
// answering a request for /NAME with the prepared response NAME (status line, headers and body as
// they go on the wire). Running() is false when openssl is not installed or did not start.
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

extern char** environ;

namespace tessaly::test {

class TlsServer {
public:
    TlsServer() {
        if (::access("/usr/bin/openssl", X_OK) != 0) return;
        // Run() waits for the command to end, so both files are complete before the server starts.
        // "-nodes" leaves the key without a passphrase, which nobody could type here, and the
        // subjectAltName is needed because clients match an IP address against that entry.
        if (Run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-keyout", folder_ / "key.pem", "-out", Certificate(), "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}) != 0)
            return;
        port_ = FreePort();
        const std::vector<std::string> args = {"openssl", "s_server",
                                               "-quiet",  "-HTTP",
                                               "-accept", "127.0.0.1:" + std::to_string(port_),
                                               "-cert",   Certificate(),
                                               "-key",    folder_ / "key.pem"};
        // With -HTTP the server looks names up in its working directory, so the child must start
        // inside "pages"; Spawn() creates it. The wait below is at most about 500 x 10 ms = 5 s of
        // sleeping.
        pid_ = Spawn(args, folder_ / "pages");
        // Ready once it accepts a connection; the guard only ends a start that never comes.
        for (int i = 0; i < 500 && pid_ > 0 && !Accepts(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~TlsServer() {
        // The test for a positive pid matters: kill() with -1 would signal every process the user
        // may signal. Waiting reaps the child before folder_ is removed, which happens after this
        // body.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool Running() const { return pid_ > 0 && Accepts(); }
    std::string Certificate() const { return folder_ / "cert.pem"; }
    std::string Url(const std::string& name) const {
        return "https://127.0.0.1:" + std::to_string(port_) + "/" + name;
    }
    void Page(const std::string& name, const std::string& response) {
        // The "pages" folder exists only once the constructor has reached Spawn(); before that the
        // write leaves nothing behind.
        WriteBytes(folder_ / ("pages/" + name), response);
    }

private:
    static int FreePort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 in the zeroed address lets the kernel choose a port, which getsockname() then
        // reads back. The socket is closed so that the server can bind the same number.
        socklen_t n = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        ::close(fd);
        return ntohs(a.sin_port);
    }
    bool Accepts() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A plain TCP connect, with no TLS handshake, is enough to tell that the server is
        // listening.
        const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        return ok;
    }
    pid_t Spawn(std::vector<std::string> args, const std::string& dir) {
        ::mkdir(dir.c_str(), 0700);
        // The pointers refer to the strings in args, taken by value so that they are writable and
        // live until the spawn returns.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // File actions take effect in the child alone, so the test keeps its own working directory
        // and output.
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    int Run(std::vector<std::string> args) {
        const pid_t pid = Spawn(std::move(args), folder_.Path());
        int status = 0;
        // -1 stands for a command that could not be started or did not exit normally, so it
        // differs from every real exit status.
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

    TempFolder folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

}  // namespace tessaly::test
