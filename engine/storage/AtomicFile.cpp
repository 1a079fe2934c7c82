/*
 * Replaces a file in two halves. Create writes the bytes to a sibling file, flushes and closes it,
 * and hands back an object that owns the sibling; Commit renames it over the target. The pending
 * flag says who cleans up: while it is true, destroying the object deletes the sibling.
 * WriteFileAtomically runs both halves in order.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/storage/FileDescriptor.h"

namespace engine {

namespace {

Error Reason(const std::string& what, const std::filesystem::path& path) {
    return Error(what + " " + path.string() + ": " + std::strerror(errno));
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            // A signal arrived before anything was written, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take fewer bytes than asked; the next round continues after them.
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

std::filesystem::path StagedFile::SiblingOf(const std::filesystem::path& target) {
    // Appended piece by piece: GCC 12 misreports "." + name + ".partial" at -O2.
    std::string name = ".";
    // "/data/a.json" gives "/data/.a.json.partial". Staying in the target's own folder matters
    // because a rename cannot cross file systems.
    name.append(target.filename().string()).append(".partial");
    return target.parent_path() / name;
}

StagedFile::StagedFile(std::filesystem::path targetPath, std::filesystem::path siblingPath)
    : target(std::move(targetPath)), sibling(std::move(siblingPath)) {}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target(std::move(other.target)), sibling(std::move(other.sibling)), pending(other.pending) {
    // The moved-from object must not delete the sibling that the new owner still needs.
    other.pending = false;
}

StagedFile::~StagedFile() {
    if (pending) ::unlink(sibling.c_str());
}

Result<StagedFile> StagedFile::Create(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                      FileAccess access) {
    const std::filesystem::path sibling = SiblingOf(target);
    // The umask still applies here: with umask 022, 0666 becomes 0644.
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    FileDescriptor file(::open(sibling.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode));
    if (file.Get() < 0) {
        return Reason("cannot create", sibling);
    }
    // Built only once the open has succeeded. From here every early return destroys it and so
    // removes the partial file.
    StagedFile staged(target, sibling);
    // A sibling left by a crash keeps its old mode; a secret must not inherit 0644.
    if (access == FileAccess::OwnerOnly && ::fchmod(file.Get(), 0600) != 0) {
        return Reason("cannot restrict", sibling);
    }
    if (!WriteAll(file.Get(), bytes)) {
        return Reason("cannot write", sibling);
    }
    // Flushed before any rename, or a crash could leave the target's name on incomplete content.
    if (::fsync(file.Get()) != 0) {
        return Reason("cannot flush", sibling);
    }
    if (!file.Close()) {
        return Reason("cannot close", sibling);
    }
    return staged;
}

Result<void> StagedFile::Commit() {
    if (::rename(sibling.c_str(), target.c_str()) != 0) return Reason("cannot replace", target);
    // Cleared only after the rename; when that fails, the destructor still removes the sibling.
    pending = false;
    // The new content is in place either way; some file systems cannot flush a
    // folder, and that must not turn a done replacement into a reported failure.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) ::fsync(directory.Get());
    return Success();
}

Result<void> WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                 FileAccess access) {
    auto staged = StagedFile::Create(target, bytes, access);
    if (!staged) return std::move(staged).Failure();
    return staged->Commit();
}

}  // namespace engine
