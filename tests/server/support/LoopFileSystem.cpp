/*
 * Builds an ext4 image in the work folder, mounts it through a loop device and lets a test use up
 * and release its space. The constructor stops at the first program that fails and keeps a reason;
 * `mounted` is set last, so the destructor unmounts only what was really mounted.
 */
#include "tests/server/support/LoopFileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "tests/server/support/Processes.h"

namespace server::test {

namespace {
const char* const Filler = "filler";
}  // namespace

LoopFileSystem::LoopFileSystem(const std::filesystem::path& workFolder, int megabytes)
    : image(workFolder / "disk.img"), mountPoint(workFolder / "disk") {
    if (geteuid() != 0) {
        reason = "mounting a loop file system needs root";
        return;
    }
    std::filesystem::create_directories(mountPoint);
    std::ofstream(image).close();
    // Shifting by 20 turns megabytes into bytes: 8 becomes 8388608.
    std::filesystem::resize_file(image, static_cast<std::uintmax_t>(megabytes) << 20);
    auto quiet = (workFolder / "mkfs.out").string();
    // No blocks reserved for root: the server runs as root in CI and would
    // otherwise write on into them.
    if (RunProgram({"/usr/sbin/mkfs.ext4", "-q", "-F", "-m", "0", image.string()}, {}, quiet) != 0) {
        reason = "mkfs.ext4 failed; see " + quiet;
        return;
    }
    if (RunProgram({"/usr/bin/mount", "-o", "loop", image.string(), mountPoint.string()}, {}, quiet) != 0) {
        reason = "no loop device could be mounted (a container without /dev/loop*?); see " + quiet;
        return;
    }
    mounted = true;
}

LoopFileSystem::~LoopFileSystem() {
    if (mounted) RunProgram({"/usr/bin/umount", "-l", mountPoint.string()});
}

// Call only when Mounted() holds: without the mount, the directory belongs to the file system
// beneath it.
void LoopFileSystem::Fill() {
    int fd = open((mountPoint / Filler).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    std::vector<char> block(64 * 1024, 'x');
    // Halving the block after a refused or short write, from 65536 down to 1 byte, uses up gaps
    // too small for larger blocks.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    fsync(fd);
    close(fd);
}

void LoopFileSystem::Free() {
    std::error_code ignored;
    std::filesystem::remove(mountPoint / Filler, ignored);
    sync();
}

}  // namespace server::test
