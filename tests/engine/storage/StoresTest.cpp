/*
 * Checks that stored texts and credentials survive reopening, damage and failed writes, and that
 * the storage settings choose where they go. The stores write through a data folder, either a real
 * one in a temporary directory or one in memory whose writes can be made to fail. Most tests write
 * through one store and then read through a second one or look at the file itself, so that a value
 * held only in memory cannot pass. The last tests go from flags to the folder path and to the
 * installed services.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DesktopStorage.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/FileKeyValueStore.h"
#include "engine/storage/MemoryDataFolder.h"
#include "engine/storage/StorageServices.h"
#include "tests/engine/storage/Bytes.h"
#include "tests/support/SettingsLoads.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(FileKeyValueStoreTest, TextsPersistAcrossInstances) {
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    {
        // The scope ends this store before the next one opens, so what the second finds must have
        // come through the folder.
        FileKeyValueStore store(folder);
        EXPECT_FALSE(store.HasKey("LOGIN_PAYLOAD"));
        ASSERT_TRUE(store.SetText("LOGIN_PAYLOAD", "{\"login\":\"ala\"}"));
        // An empty text is a legal value, and deleting a key that does not exist counts as
        // success.
        ASSERT_TRUE(store.SetText("other", ""));
        ASSERT_TRUE(store.DeleteKey("other"));
        ASSERT_TRUE(store.DeleteKey("never there"));
    }
    FileKeyValueStore reopened(folder);
    EXPECT_EQ(reopened.GetText("LOGIN_PAYLOAD"), "{\"login\":\"ala\"}");
    EXPECT_FALSE(reopened.HasKey("other"));
}

TEST(FileKeyValueStoreTest, ADamagedFileIsReportedOnceKeptAsideAndTreatedAsEmpty) {
    // Four kinds of damage: JSON cut short, an array instead of an object, a value that is not a
    // text, and bytes that are not UTF-8.
    for (const char* damaged : {"{\"key\": ", "[\"a\"]", "{\"key\": 5}", "\xff\xfe"}) {
        test_support::TempFolder temp;
        DataFolder folder(temp.Path());
        WriteText(temp.Path() / "preferences.json", damaged);
        LogCapture log;
        FileKeyValueStore store(folder);
        EXPECT_FALSE(store.HasKey("key")) << damaged;
        EXPECT_FALSE(store.GetText("key")) << damaged;
        ASSERT_TRUE(store.SetText("key", "fresh")) << damaged;

        const auto entries = log.Entries();
        // Two lookups and a write have touched the damaged file by now, yet only one message may
        // tell of it.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const LogEntry& e) { return e.text.find("is damaged") != std::string::npos; }),
                  1)
            << damaged;
        EXPECT_EQ(ReadText(temp.Path() / "preferences.json.damaged"), damaged);
        EXPECT_EQ(FileKeyValueStore(folder).GetText("key"), "fresh") << damaged;
    }
}

TEST(FileKeyValueStoreTest, AFailedWriteReportsFalseAndChangesNothing) {
    MemoryDataFolder folder;
    FileKeyValueStore store(folder);
    ASSERT_TRUE(store.SetText("key", "kept"));
    // Turned on only after the first write, so that there is an old value to lose.
    folder.failWrites = true;
    EXPECT_FALSE(store.SetText("key", "lost"));
    EXPECT_FALSE(store.DeleteKey("key"));
    // The store's own view must not run ahead of the folder: neither the refused text nor the
    // refused deletion may show.
    EXPECT_EQ(store.GetText("key"), "kept");
}

TEST(FileCredentialStoreTest, TheFileIsPrivateAndTheFolderTightened) {
    test_support::TempFolder temp;
    // Starts the folder open to others, so that the 0700 below proves the store's write tightened
    // it.
    std::filesystem::permissions(temp.Path(), std::filesystem::perms(0755));
    DataFolder folder(temp.Path());
    FileCredentialStore store(folder);
    ASSERT_TRUE(store.Set("LOGIN_PAYLOAD", "{\"login\":\"ala\",\"password\":\"tajne\"}"));
    EXPECT_EQ(ModeOf(temp.Path() / FileCredentialStore::fileName), 0600u);
    EXPECT_EQ(ModeOf(temp.Path()), 0700u);
    EXPECT_EQ(FileCredentialStore(folder).Get("LOGIN_PAYLOAD"), "{\"login\":\"ala\",\"password\":\"tajne\"}");
    ASSERT_TRUE(store.Delete("LOGIN_PAYLOAD"));
    EXPECT_FALSE(FileCredentialStore(folder).Exists("LOGIN_PAYLOAD"));
}

// Every path that logs (damage, refusal, failed write) is walked with a secret
// in play; none of it may reach the log.
TEST(FileCredentialStoreTest, NothingOfASecretIsLogged) {
    const std::string secret = "hunter2-secret";
    test_support::TempFolder temp;
    // The closing brace is left out, so the file is damaged while it holds the secret.
    WriteText(temp.Path() / FileCredentialStore::fileName, "{\"LOGIN_PAYLOAD\": \"" + secret + "\"");
    LogCapture log;
    {
        DataFolder folder(temp.Path());
        FileCredentialStore store(folder);
        EXPECT_FALSE(store.Exists("LOGIN_PAYLOAD"));
        ASSERT_TRUE(store.Set("LOGIN_PAYLOAD", secret));
        // The added byte makes the text invalid UTF-8. It is refused, and the value stored before
        // stays.
        EXPECT_FALSE(store.Set("LOGIN_PAYLOAD", secret + "\xff"));
        EXPECT_EQ(store.Get("LOGIN_PAYLOAD"), secret);
    }
    MemoryDataFolder failing;
    FileCredentialStore store(failing);
    failing.failWrites = true;
    EXPECT_FALSE(store.Set("LOGIN_PAYLOAD", secret));

    // Without this, an empty log would let the next check pass while proving nothing. That check
    // looks for the start of the secret only, so a shortened copy is caught too.
    EXPECT_FALSE(log.Entries().empty());
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST(OpenCredentialStoreTest, WithoutAKeyringTheFileIsUsedAndSaidOnce) {
    // No session bus to reach: the Secret Service cannot answer.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/markerplay-bus", 1);
    ::unsetenv("DISPLAY");
    test_support::TempFolder temp;
    DataFolder folder(temp.Path());
    SettingsTable table;
    RegisterStorageSettings(table);
    const Settings settings = Settings::Defaults(table);

    // Capturing starts before the store is opened, so the single entry allowed below covers
    // opening, writing and reading together.
    LogCapture log;
    std::unique_ptr<ICredentialStore> store = OpenCredentialStore(settings, folder);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("LOGIN_PAYLOAD", "pw"));
    EXPECT_EQ(store->Get("LOGIN_PAYLOAD"), "pw");
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / FileCredentialStore::fileName));
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("No keyring was found", LogLevel::Warning));
}

TEST(StorageSettingsTest, DataFolderFromFlagElseTheUserFolder) {
    SettingsTable table;
    RegisterStorageSettings(table);
    // The two folders differ so that the result shows which one is used. It gets "markerplay"
    // appended, whereas a path from --data is taken as it is.
    const UserFolders user{"/cfg", "/data"};
    EXPECT_EQ(DataFolderPath(Settings::Defaults(table), user), "/data/markerplay");

    std::vector<std::string> args{"--data", "/elsewhere"};
    EXPECT_EQ(DataFolderPath(test_support::SettingsOf(Settings::Load(table, args, {})), user), "/elsewhere");

    std::vector<std::string> wrong{"--credential-store", "cloud"};
    EXPECT_NE(test_support::ErrorText(Settings::Load(table, wrong, {})).find("must be auto or file"),
              std::string::npos);
}

TEST(DesktopStorageTest, InstalledStoresWriteIntoTheConfiguredFolder) {
    test_support::TempFolder temp;
    SettingsTable table;
    RegisterStorageSettings(table);
    // The folder does not exist yet and has to be created by the storage. Asking for the file
    // store keeps the test independent of a keyring on the machine.
    std::vector<std::string> args{"--data", (temp.Path() / "data").string(), "--credential-store=file"};
    const Settings settings = test_support::SettingsOf(Settings::Load(table, args, {}));

    LogCapture log;
    DesktopStorage storage(settings, UserFolders{});
    ServiceLocator services;
    storage.Install(services);
    ASSERT_TRUE(services.Get<IKeyValueStore>()->SetText("k", "v"));
    ASSERT_TRUE(services.Get<ICredentialStore>()->Set("LOGIN_PAYLOAD", "{}"));
    // The key-value store's file is visible through the data folder service, so both work on the
    // same folder.
    EXPECT_TRUE(services.Get<IDataFolder>()->Exists("preferences.json"));
    EXPECT_EQ(ModeOf(temp.Path() / "data" / FileCredentialStore::fileName), 0600u);
}

}  // namespace
}  // namespace engine
