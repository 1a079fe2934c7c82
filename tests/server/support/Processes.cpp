/*
 * Runs programs with fork and execv, either waiting for them or leaving them in the background.
 * The child sets up its own output and user, and ends with code 125, 126 or 127 when a checked
 * step fails, since it cannot throw into the parent. A pid from the Start functions has to be
 * waited for, or it stays a zombie.
 */
#include "tests/server/support/Processes.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace server::test {

namespace {

// argv[0] must be a path, as execv does not search PATH. _exit() skips the exit handlers and
// stream buffers copied from the parent.
[[noreturn]] void Exec(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

void Redirect(const std::string& file) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) _exit(126);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
}

}  // namespace

int WaitProgram(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A program killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Polls every 20 ms, so 1 second allows about 50 tries. The wait after SIGKILL reaps the child.
int WaitProgramAtMost(pid_t pid, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.02) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0 && errno != EINTR) return -1;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    WaitProgram(pid);
    return -1;
}

int RunProgram(const std::vector<std::string>& argv, const std::string& asUser, const std::string& stdoutFile) {
    const passwd* user = nullptr;
    // Looked up before the fork so that an unknown name throws in the caller.
    if (!asUser.empty() && !(user = getpwnam(asUser.c_str()))) throw std::runtime_error("no user " + asUser);
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Opened before the user changes, so only the caller needs write access.
        if (!stdoutFile.empty()) {
            int fd = open(stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(126);
            dup2(fd, STDOUT_FILENO);
            close(fd);
        }
        // Groups go first: after setuid() the process may no longer change them.
        if (user && (setgroups(0, nullptr) != 0 || setgid(user->pw_gid) != 0 || setuid(user->pw_uid) != 0)) _exit(125);
        Exec(argv);
    }
    return WaitProgram(pid);
}

pid_t StartProgram(const std::vector<std::string>& argv, const std::string& logFile) {
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        Redirect(logFile);
        Exec(argv);
    }
    return pid;
}

pid_t StartProgramIntoPipe(const std::vector<std::string>& argv, int& readEnd) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(ends[0]);
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        close(ends[1]);
        Exec(argv);
    }
    // While the parent held this end open, a reader would never see end of file. The caller must
    // close `readEnd`.
    close(ends[1]);
    readEnd = ends[0];
    return pid;
}

}  // namespace server::test
