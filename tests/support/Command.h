#pragma once
// Runs a program with an argument vector (never through a shell), with the environment of the test
// plus or minus some variables, and collects its standard output and error together.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tessaly::test {

struct CommandResult {
    int Status = -1;  // the exit code; -1 when it could not start or was ended by a signal
    std::string Output;
};

struct CommandEnv {
    std::vector<std::string> Set;    // NAME=VALUE, replacing the test's own
    std::vector<std::string> Unset;  // NAME
};

CommandResult RunCommand(const std::vector<std::string>& args, const CommandEnv& env = {});

// Starts the program and returns at once; its output goes to outputFile (none when empty). -1 when
// it could not start.
pid_t StartCommand(const std::vector<std::string>& args, const CommandEnv& env = {},
                   const std::string& outputFile = {});
// Waits for a started program: its exit code, -1 when a signal ended it.
int WaitCommand(pid_t pid);

}  // namespace tessaly::test
