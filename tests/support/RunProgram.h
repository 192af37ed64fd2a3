#pragma once
// Runs a real program the way an end-to-end test needs it: an argument vector (no shell), a few
// environment entries added or replaced, and a wait for its exit status.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace tessaly::test {

// The exit status, or -1 when the program could not be started or did not exit normally.
inline int RunProgram(const std::string& exe, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!env.count(entry.substr(0, entry.find('=')))) envText.push_back(entry);
    }
    for (const auto& [name, value] : env)
        envText.push_back(name + "=" + value);
    std::vector<std::string> argText{exe};
    argText.insert(argText.end(), args.begin(), args.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts)
            out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(argText), envp = pointers(envText);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// A copy of a program folder, so that a run's saved files and unpacked packs stay out of the build.
inline bool CopyProgramFolder(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, ec);
    return !ec;
}

}  // namespace tessaly::test
