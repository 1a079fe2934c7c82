#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "engine/core/Log.h"
#include "tests/engine/storage/Bytes.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderTest, WritesReadsAndCreatesAPrivateFolder) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path() / "data");
    EXPECT_FALSE(folder.Exists("icon.png"));
    EXPECT_FALSE(folder.ReadAllBytes("icon.png"));

    ASSERT_TRUE(folder.WriteAllBytes("icon.png", Bytes("first"), FileAccess::Shared));
    ASSERT_TRUE(folder.WriteAllBytes("icon.png", Bytes("second"), FileAccess::Shared));
    EXPECT_TRUE(folder.Exists("icon.png"));
    EXPECT_EQ(folder.ReadAllBytes("icon.png"), Bytes("second"));
    EXPECT_EQ(folder.PathOf("icon.png"), (temp.Path() / "data" / "icon.png").string());
    EXPECT_EQ(ModeOf(temp.Path() / "data"), 0700u);
    EXPECT_FALSE(std::filesystem::exists(StagedFile::SiblingOf(temp.Path() / "data" / "icon.png")));
}

// Names come from the server (reward names): none may leave the folder,
// collide with another name or with the folder's hidden partial files.
TEST(DataFolderTest, EveryNameStaysAPlainDistinctFileInside) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    const std::vector<std::string> names{"../escape", "..", ".", "a/b", "a%2Fb", "/etc/passwd", "back\\slash",
                                         ".hidden", std::string("nul\0byte", 8), "zażółć"};
    for (const std::string& name : names) ASSERT_TRUE(folder.WriteAllBytes(name, Bytes(name), FileAccess::Shared)) << name;

    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        files.insert(entry.path().filename().string());
    }
    EXPECT_EQ(files.size(), names.size());
    for (const std::string& name : names) EXPECT_EQ(folder.ReadAllBytes(name), Bytes(name)) << name;
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "escape"));
}

TEST(DataFolderTest, AnEmptyNameIsRefused) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    LogCapture log;
    EXPECT_FALSE(folder.WriteAllBytes("", Bytes("x"), FileAccess::Shared));
    EXPECT_FALSE(folder.Exists(""));
    EXPECT_TRUE(log.Contains("needs a name", LogLevel::Warning));
}

// Only regular files are read: a folder or a FIFO planted under a name reads
// as missing at once (a FIFO with no writer would block a plain open for
// ever), and an empty file reads as empty.
TEST(DataFolderTest, OnlyRegularFilesAreReadAndNothingBlocks) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    std::filesystem::create_directory(temp.Path() / "folder");
    ASSERT_EQ(::mkfifo((temp.Path() / "fifo").c_str(), 0600), 0);
    WriteText(temp.Path() / "empty", "");
    EXPECT_FALSE(folder.ReadAllBytes("folder"));
    EXPECT_FALSE(folder.ReadAllBytes("fifo"));
    EXPECT_EQ(folder.ReadAllBytes("empty"), std::vector<std::uint8_t>{});
}

TEST(DataFolderTest, AFailedWriteIsReportedAndKeepsTheOldContent) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.WriteAllBytes("store", Bytes("old"), FileAccess::Shared));
    // A folder in the way of the partial file makes the write fail half way.
    std::filesystem::create_directory(StagedFile::SiblingOf(temp.Path() / "store"));
    LogCapture log;
    EXPECT_FALSE(folder.WriteAllBytes("store", Bytes("new"), FileAccess::Shared));
    EXPECT_TRUE(log.Contains("cannot create", LogLevel::Error));
    EXPECT_EQ(folder.ReadAllBytes("store"), Bytes("old"));
}

// The writing process dies after the new bytes are on disk but before the
// rename: the file must still hold the old content, and the next write must
// get through the partial file left behind.
TEST(DataFolderTest, ACrashBetweenWriteAndRenameLeavesTheOldContent) {
    test_support::TempFolder temp;
    const std::filesystem::path target = temp.Path() / "preferences.json";
    WriteText(target, "old content");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto staged = StagedFile::Create(target, Bytes("new content, never committed"), FileAccess::Shared);
        ::_exit(staged ? 0 : 1);  // dies without the rename and without destructors
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadText(target), "old content");
    EXPECT_TRUE(std::filesystem::exists(StagedFile::SiblingOf(target)));

    DataFolder folder(temp.Path());
    ASSERT_TRUE(folder.WriteAllBytes("preferences.json", Bytes("after restart"), FileAccess::Shared));
    EXPECT_EQ(ReadText(target), "after restart");
    EXPECT_FALSE(std::filesystem::exists(StagedFile::SiblingOf(target)));
}

TEST(DataFolderTest, OwnerOnlyFilesAre0600EvenOverAStalePartialFile) {
    test_support::TempFolder temp;
    const mode_t previous = ::umask(0);
    std::filesystem::permissions(temp.Path(), std::filesystem::perms(0755));
    WriteText(StagedFile::SiblingOf(temp.Path() / "secret"), "stale");
    std::filesystem::permissions(StagedFile::SiblingOf(temp.Path() / "secret"), std::filesystem::perms(0644));

    DataFolder folder(temp.Path());
    const bool written = folder.WriteAllBytes("secret", Bytes("s3cret"), FileAccess::OwnerOnly);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ModeOf(temp.Path() / "secret"), 0600u);
    EXPECT_EQ(ModeOf(temp.Path()), 0700u);
}

}  // namespace
}  // namespace engine
