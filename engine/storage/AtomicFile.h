#pragma once
// Replacing a file so that a crash at any moment leaves either the old content
// or the new, never a mix: the bytes go to a hidden sibling file, are flushed
// to the disk, and the sibling is renamed over the target; the folder is then
// flushed so the rename itself survives a power cut.
//
//   WriteFileAtomically(path, bytes, access)   the whole replacement
//   StagedFile::Create(path, bytes, access)    first half: written and flushed
//   staged.Commit()                            second half: renamed into place
//
// A failure names the path and the system's reason.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/Result.h"

namespace engine {

enum class FileAccess {
    Shared,     // the user's default permissions (umask)
    OwnerOnly,  // mode 0600 whatever the umask, for secrets
};

// A replacement that has been written and flushed but not yet put in place.
// An uncommitted one removes its sibling file when destroyed; one abandoned by
// a crash leaves a hidden sibling that the next write of the same file reuses.
class StagedFile {
public:
    static Result<StagedFile> Create(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                     FileAccess access);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    Result<void> Commit();

    // Where the bytes wait before the rename: a hidden sibling of the target.
    static std::filesystem::path SiblingOf(const std::filesystem::path& target);

private:
    StagedFile(std::filesystem::path target, std::filesystem::path sibling);

    std::filesystem::path target;
    std::filesystem::path sibling;
    bool pending = true;
};

Result<void> WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                                 FileAccess access);

}  // namespace engine
