/*
 * Hands the process arguments to the command line and exits with its result.
 */
#include "server/admin/CommandLine.h"

int main(int argc, char** argv) { return server::RunCommandLine(argc, argv); }
