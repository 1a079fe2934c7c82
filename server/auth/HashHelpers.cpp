#include "server/auth/HashHelpers.h"

#include <signal.h>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace server {

namespace {

// An encoded hash is at most crypto_pwhash_STRBYTES; a password is bounded
// by the request body, whose limit is at most 16 MiB.
constexpr std::uint32_t LongestHash = crypto_pwhash_STRBYTES;
constexpr std::uint32_t LongestPassword = 64 << 20;
// The helper's end of its socket pair, after every other descriptor is closed.
constexpr int HelperSocket = 3;

bool SendAll(int socket, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const auto sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool ReceiveAll(int socket, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const auto received = recv(socket, bytes, size, 0);
        if (received < 0 && errno == EINTR) continue;
        if (received <= 0) return false;
        bytes += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

// The helper's whole life: a request is the two lengths, the hash and the
// password; the answer is one byte. It ends when the server closes its end
// or dies. Only the system, the heap and libsodium are called here: the
// process was forked from a threaded one, whose other threads' locks it must
// not need (glibc's fork leaves the heap's own locks usable in the child).
[[noreturn]] void Serve(int socket) {
    for (;;) {
        std::uint32_t lengths[2];
        if (!ReceiveAll(socket, lengths, sizeof lengths)) _exit(0);
        if (lengths[0] > LongestHash || lengths[1] > LongestPassword) _exit(1);
        std::string hash(lengths[0], '\0'), password(lengths[1], '\0');
        if (!ReceiveAll(socket, hash.data(), hash.size()) || !ReceiveAll(socket, password.data(), password.size()))
            _exit(0);
        const char valid = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0 ? 1 : 0;
        sodium_memzero(password.data(), password.size());
        if (!SendAll(socket, &valid, 1)) _exit(0);
    }
}

}  // namespace

HashHelpers::HashHelpers(int count) {
    for (int i = 0; i < std::max(1, count); ++i) idle.push_back(Start());
}

HashHelpers::~HashHelpers() {
    for (auto& helper : idle) Stop(helper);
}

HashHelpers::Helper HashHelpers::Start() {
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return {};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        // Nothing of the server's stays open here: not its port, not its database.
        if (dup2(pair[1], HelperSocket) < 0) _exit(1);
        close_range(HelperSocket + 1, ~0U, 0);
        Serve(HelperSocket);
    }
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return {};
    }
    return {pid, pair[0]};
}

void HashHelpers::Stop(Helper& helper) {
    if (helper.pid < 0) return;
    // A closed socket ends an idle helper; a stuck one is ended outright.
    close(helper.socket);
    kill(helper.pid, SIGKILL);
    waitpid(helper.pid, nullptr, 0);
    helper = {};
}

bool HashHelpers::Ask(const Helper& helper, const std::string& hash, const std::string& password, bool& valid) {
    if (helper.pid < 0 || password.size() > LongestPassword) return false;
    const std::uint32_t lengths[2] = {static_cast<std::uint32_t>(hash.size()),
                                      static_cast<std::uint32_t>(password.size())};
    char answer = 0;
    if (!SendAll(helper.socket, lengths, sizeof lengths) || !SendAll(helper.socket, hash.data(), hash.size()) ||
        !SendAll(helper.socket, password.data(), password.size()) || !ReceiveAll(helper.socket, &answer, 1))
        return false;
    valid = answer == 1;
    return true;
}

bool HashHelpers::Verify(const std::string& hash, const std::string& password) {
    // Longer is no hash libsodium writes, and the helper would refuse it.
    if (hash.size() > LongestHash) return false;
    Helper helper;
    {
        std::unique_lock lock(mutex);
        freed.wait(lock, [this] { return !idle.empty(); });
        // The longest idle first, so that every helper takes turns.
        helper = idle.front();
        idle.erase(idle.begin());
    }
    bool valid = false;
    bool answered = Ask(helper, hash, password, valid);
    if (!answered) {
        Stop(helper);
        helper = Start();
        answered = Ask(helper, hash, password, valid);
    }
    if (!answered) {
        Stop(helper);
        valid = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    }
    {
        std::lock_guard lock(mutex);
        idle.push_back(helper);
    }
    freed.notify_one();
    return valid;
}

std::vector<pid_t> HashHelpers::IdleProcesses() const {
    std::lock_guard lock(mutex);
    std::vector<pid_t> pids;
    for (const auto& helper : idle)
        if (helper.pid >= 0) pids.push_back(helper.pid);
    return pids;
}

}  // namespace server
