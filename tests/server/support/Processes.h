#pragma once
// Running programs from tests without a shell.

#include <string>
#include <sys/types.h>
#include <vector>

namespace server::test {

// Runs `argv` to completion, optionally as another user; returns its exit code.
int RunProgram(const std::vector<std::string>& argv, const std::string& asUser = {},
               const std::string& stdoutFile = {});
// Starts `argv` in the background with stdout and stderr into `logFile`.
pid_t StartProgram(const std::vector<std::string>& argv, const std::string& logFile);
// The same with stdout and stderr into a pipe whose reading end is `readEnd`.
pid_t StartProgramIntoPipe(const std::vector<std::string>& argv, int& readEnd);
// Waits for `pid` and returns its exit code, or 128 + signal.
int WaitProgram(pid_t pid);
// The same, but kills it and returns -1 if it is still running after `seconds`.
int WaitProgramAtMost(pid_t pid, double seconds);

}  // namespace server::test
