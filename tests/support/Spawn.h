#pragma once
// Starts a program with an argument vector (never through a shell) and this process's environment,
// less the variables that `own` names and plus those in `env`, for tests and benchmarks that run the
// real program.
#include <spawn.h>

#include <string>
#include <vector>

extern char** environ;

namespace tessaly::test {

// own: names with their '=' ("DISPLAY="); a variable starting with one is not passed on. Returns the
// child's id, or -1 when it cannot be started.
inline pid_t SpawnProgram(std::vector<std::string> args, std::vector<std::string> env,
                          const std::vector<std::string>& own) {
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool ours = false;
        for (const std::string& name : own)
            ours = ours || entry.rfind(name, 0) == 0;
        if (!ours) env.push_back(entry);
    }
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts)
            out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

}  // namespace tessaly::test
