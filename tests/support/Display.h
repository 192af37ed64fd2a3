#pragma once
// A display for the tests that need a real window: the one DISPLAY names, or else an Xvfb of the
// test's own, started here and stopped when the object goes. Available() is false (with the reason)
// when neither can be had. TestWindowManager runs openbox on it for the tests that need one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace tessaly::test {

class TestDisplay {
public:
    TestDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            available_ = true;
            return;
        }
        const char* xvfb = nullptr;
        for (const char* path : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"}) {
            if (::access(path, X_OK) == 0) xvfb = path;
        }
        if (!xvfb) {
            reason_ = "no DISPLAY and no Xvfb installed";
            return;
        }
        int fds[2];
        if (::pipe(fds) != 0) {
            reason_ = "no pipe for Xvfb";
            return;
        }
        // Xvfb picks a free display number itself and writes it to the pipe once it is ready.
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {xvfb, "-displayfd",  fd,          "-screen",
                                         "0",  "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, xvfb, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            ::close(fds[0]);
            reason_ = "Xvfb did not start";
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char ch = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        ::close(fds[0]);
        if (number.empty()) {
            reason_ = "Xvfb gave no display number";
            return;
        }
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        available_ = true;
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            ::unsetenv("DISPLAY");
        }
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool Available() const { return available_; }
    const std::string& Reason() const { return reason_; }

private:
    bool available_ = false;
    std::string reason_;
    pid_t pid_ = -1;
};

// openbox on the current DISPLAY, with its configuration and cache in `home`; Ready() once it manages
// windows (it runs a command of ours when it has started), stopped when the object goes.
class TestWindowManager {
public:
    explicit TestWindowManager(const std::string& home) {
        const char* openbox = "/usr/bin/openbox";
        if (::access(openbox, X_OK) != 0) {
            reason_ = "openbox is not installed";
            return;
        }
        const std::string marker = home + "/openbox-ready";
        std::vector<std::string> args = {openbox, "--sm-disable", "--startup", "/usr/bin/touch " + marker};
        std::vector<std::string> env = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                        "XDG_CACHE_HOME=" + home + "/cache"};
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
                entry.rfind("XDG_CACHE_HOME=", 0) != 0)
                env.push_back(entry);
        }
        auto pointers = [](std::vector<std::string>& texts) {
            std::vector<char*> out;
            for (auto& t : texts)
                out.push_back(t.data());
            out.push_back(nullptr);
            return out;
        };
        std::vector<char*> argv = pointers(args), envp = pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, openbox, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            reason_ = "openbox did not start";
            return;
        }
        for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready_ = std::filesystem::exists(marker);
        if (!ready_) reason_ = "openbox did not come up";
    }
    ~TestWindowManager() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Reason() const { return reason_; }

private:
    bool ready_ = false;
    std::string reason_;
    pid_t pid_ = -1;
};

}  // namespace tessaly::test
