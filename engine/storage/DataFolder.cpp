/*
 * Stores whole files by name in one folder on disk. Each call first turns the name into an escaped
 * file name under the root, and an empty name stops there. Writing then makes sure the root exists
 * with fitting permissions and leaves the replacement to WriteFileAtomically. Reading opens the
 * file once and does its checks and its reads on that descriptor. Errors end in the log, and
 * callers get false or nothing.
 */
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/FileDescriptor.h"

namespace engine {

namespace {

bool NeedsEscape(char c, bool first) {
    // The percent sign is escaped too, or "a/b" and "a%2Fb" would share a file; they become
    // "a%2Fb" and "a%252Fb". A dot counts only in first place: ".." becomes "%2E.", which is no
    // longer the parent folder. It also keeps names apart from the ".name.partial" files used
    // while writing.
    return c == '/' || c == '\\' || c == '%' || c == '\0' || (first && c == '.');
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path rootPath) : root(std::move(rootPath)) {}

std::optional<std::string> DataFolder::FileNameFor(std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::string fileName;
    fileName.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (NeedsEscape(c, i == 0)) {
            // Room for the percent sign, two hex digits and the closing NUL.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            fileName += escaped;
        } else {
            fileName += c;
        }
    }
    return fileName;
}

std::optional<std::filesystem::path> DataFolder::FileFor(std::string_view name) const {
    std::optional<std::string> fileName = FileNameFor(name);
    if (!fileName) {
        Log::Warning("Data folder: a file needs a name");
        return std::nullopt;
    }
    return root / *fileName;
}

std::string DataFolder::PathOf(std::string_view name) const {
    std::optional<std::string> fileName = FileNameFor(name);
    // An empty name yields the root itself, without the warning FileFor would log.
    return (root / fileName.value_or("")).string();
}

bool DataFolder::Exists(std::string_view name) const {
    std::optional<std::filesystem::path> file = FileFor(name);
    // Passing an error code keeps is_regular_file from throwing; a failed check counts as not
    // there.
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

std::optional<std::vector<std::uint8_t>> DataFolder::ReadAllBytes(std::string_view name) const {
    std::optional<std::filesystem::path> file = FileFor(name);
    if (!file) return std::nullopt;
    // The file is checked through the descriptor it is read from, so the
    // checks hold for the bytes read. Non-blocking, a FIFO planted under the
    // name cannot stall the open; regular files read as usual.
    FileDescriptor descriptor(::open(file->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (descriptor.Get() < 0) {
        // A missing file is an ordinary answer and stays out of the log; other reasons, such as
        // denied permission, are reported.
        if (errno != ENOENT && errno != ENOTDIR) Log::Error("Data folder: cannot open " + file->string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    // A file of exactly 64 MiB is still read. The check comes before the buffer is allocated.
    if (size > maxFileSize) {
        Log::Error("Data folder: refusing to read " + file->string() + ": larger than the limit");
        return std::nullopt;
    }
    // The size is fixed here, so bytes appended to the file later are not read.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(descriptor.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the end came before the expected size; a partial result is dropped rather
        // than returned.
        if (got <= 0) {
            Log::Error("Data folder: cannot read " + file->string() +
                       (got == 0 ? std::string(": it shrank while being read") : ": " + std::string(std::strerror(errno))));
            return std::nullopt;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

bool DataFolder::EnsureRoot(FileAccess access) {
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        std::filesystem::create_directories(root, error);
        if (error) {
            Log::Error("Data folder: cannot create " + root.string() + ": " + error.message());
            return false;
        }
        ::chmod(root.c_str(), 0700);
    }
    // A folder made by someone else with wider permissions would let others
    // list and read a secret's neighbours; tighten it before a secret goes in.
    if (access == FileAccess::OwnerOnly) {
        struct stat status {};
        // Only the group and other bits matter: 0755 & 0077 is 0055, so the mode is changed, while
        // 0700 gives 0 and chmod is skipped.
        if (::stat(root.c_str(), &status) != 0 || ((status.st_mode & 0077) != 0 && ::chmod(root.c_str(), 0700) != 0)) {
            Log::Error("Data folder: cannot make " + root.string() + " private");
            return false;
        }
    }
    return true;
}

bool DataFolder::WriteAllBytes(std::string_view name, std::span<const std::uint8_t> bytes, FileAccess access) {
    std::optional<std::filesystem::path> file = FileFor(name);
    // The name is checked first, so an empty one does not create the folder.
    if (!file || !EnsureRoot(access)) return false;
    if (auto written = WriteFileAtomically(*file, bytes, access); !written) {
        Log::Error("Data folder: " + written.Failure().Text());
        return false;
    }
    return true;
}

}  // namespace engine
