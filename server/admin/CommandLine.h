#pragma once
// The server binary's commands: serve, the admin commands and seed-demo.

namespace server {

// Returns the process exit code: 0 success, 1 failure, 2 bad usage.
int RunCommandLine(int argc, char** argv);

}  // namespace server
