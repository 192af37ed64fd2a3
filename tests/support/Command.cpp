/*
 * Starts child processes with posix_spawnp and gathers their output and exit codes. RunCommand
 * does it all in one call through a pipe, while StartCommand returns the pid, which the caller
 * later hands to WaitCommand. Both go through Spawn, which builds the arguments, environment and
 * redirections.
 */
#include "support/Command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaly::test {

namespace {

std::vector<std::string> Environment(const CommandEnv& env) {
    // The '=' must follow at once, so PATH does not match PATHEXT=x.
    auto named = [](const std::string& entry, const std::string& name) {
        return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
               entry[name.size()] == '=';
    };
    std::vector<std::string> out = env.Set;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool drop = false;
        for (const std::string& s : env.Set)
            drop = drop || named(entry, s.substr(0, s.find('=')));
        for (const std::string& u : env.Unset)
            drop = drop || named(entry, u);
        if (!drop) out.push_back(entry);
    }
    return out;
}

// The pointers lead into the caller's strings, which must stay alive and unchanged while they are
// used; the null ends the list as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

pid_t Spawn(const std::vector<std::string>& args, const CommandEnv& env, int outFd) {
    if (args.empty()) return -1;
    std::vector<std::string> argTexts = args, envTexts = Environment(env);
    std::vector<char*> argv = Pointers(argTexts), envp = Pointers(envTexts);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outFd >= 0) {
        // The copies made by dup2 stay open across exec, although outFd itself is close-on-exec.
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
        posix_spawn_file_actions_adddup2(&actions, outFd, 2);
    }
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& args, const CommandEnv& env) {
    CommandResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    const pid_t pid = Spawn(args, env, fds[1]);
    ::close(fds[1]);
    // The parent's write end has to be closed by now, or read would never report the end of the
    // output.
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        result.Output.append(buffer, n);
    ::close(fds[0]);
    // Waiting comes after reading: a child that fills the pipe blocks until it is drained and
    // would never exit.
    if (pid > 0) result.Status = WaitCommand(pid);
    return result;
}

pid_t StartCommand(const std::vector<std::string>& args, const CommandEnv& env,
                   const std::string& outputFile) {
    int fd = -1;
    if (!outputFile.empty()) fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = Spawn(args, env, fd);
    if (fd >= 0) ::close(fd);
    return pid;
}

int WaitCommand(pid_t pid) {
    int status = 0;
    // waitpid takes 0 and negative numbers as groups of children, so a failed start (-1) must not
    // reach it.
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace tessaly::test
