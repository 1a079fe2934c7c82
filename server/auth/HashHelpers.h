#pragma once
// Password verifications in helper processes. Argon2id maps its 64 MiB for
// every hash and unmaps them after; in the server's own process those calls
// hold the address space's lock that any other thread's mmap or mprotect
// needs too (a worker's first allocation, the store's growing page cache),
// so during a login flood game requests stalled behind the hashes for
// hundreds of milliseconds. A helper has an address space of its own.
//
// Each helper verifies one password at a time over a socket pair; a caller
// waits for an idle one. A helper that fails is replaced; when even a new
// one cannot be started, the caller verifies in its own process, so a
// login never fails for want of a helper. Helpers end with their server.

#include <sys/types.h>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class HashHelpers {
public:
    explicit HashHelpers(int count);
    // Waits for the helpers to end; no verification may be running.
    ~HashHelpers();
    HashHelpers(const HashHelpers&) = delete;
    HashHelpers& operator=(const HashHelpers&) = delete;

    // Whether `password` matches the encoded Argon2id `hash`.
    bool Verify(const std::string& hash, const std::string& password);
    // The process ids of the idle helpers.
    std::vector<pid_t> IdleProcesses() const;

private:
    struct Helper {
        pid_t pid = -1;  // none: start one before use
        int socket = -1;
    };
    static Helper Start();
    static void Stop(Helper& helper);
    // False when the helper gave no answer.
    static bool Ask(const Helper& helper, const std::string& hash, const std::string& password, bool& valid);

    mutable std::mutex mutex;
    std::condition_variable freed;
    std::vector<Helper> idle;
};

}  // namespace server
