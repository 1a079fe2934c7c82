#pragma once
// A small ext4 file system on a loop device, mounted for one test, so the
// test can fill it. Needs root and a loop device; when either is missing,
// Reason() says why and the test skips with it.

#include <filesystem>
#include <string>

namespace server::test {

class LoopFileSystem {
public:
    LoopFileSystem(const std::filesystem::path& workFolder, int megabytes);
    ~LoopFileSystem();
    LoopFileSystem(const LoopFileSystem&) = delete;
    LoopFileSystem& operator=(const LoopFileSystem&) = delete;

    bool Mounted() const { return mounted; }
    const std::string& Reason() const { return reason; }
    const std::filesystem::path& Root() const { return mountPoint; }
    // Writes a filler file until the file system has no room left.
    void Fill();
    // Gives the room back.
    void Free();

private:
    std::filesystem::path image;
    std::filesystem::path mountPoint;
    bool mounted = false;
    std::string reason;
};

}  // namespace server::test
