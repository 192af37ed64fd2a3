/*
 * Starts child programs with posix_spawn and reports when they have ended. OpenWebAddress goes
 * through StartProgram, and the id either returns is meant for ChildEnded, which collects the
 * child.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>

extern char** environ;

namespace tessaly {

int StartProgram(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty() || access(path.c_str(), X_OK) != 0) return -1;
    // The vector only borrows the strings' characters, so path and args must stay unchanged until
    // posix_spawn returns; the null entry marks the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session, so the child outlives us and our terminal's signals.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

int OpenWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return -1;
    for (const char* dir : {"/usr/bin/xdg-open", "/usr/local/bin/xdg-open"}) {
        if (access(dir, X_OK) == 0) return StartProgram(dir, {url});
    }
    return -1;
}

bool ChildEnded(int pid) {
    if (pid <= 0) return true;
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the child runs. An error, such as a child already collected, counts as
    // ended.
    return r == pid || r < 0;
}

}  // namespace tessaly
