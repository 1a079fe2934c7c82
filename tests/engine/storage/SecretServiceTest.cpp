// Runs on a private session bus with an unlocked gnome-keyring (see
// with-keyring.sh), so the real Secret Service path is exercised.

#include "engine/storage/SecretServiceCredentialStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/MemoryDataFolder.h"
#include "engine/storage/StorageServices.h"

namespace engine {
namespace {

TEST(SecretServiceTest, StoresReadsAndDeletesWithoutLoggingTheSecret) {
    // Created before Connect so that messages logged while connecting are captured too.
    LogCapture log;
    std::string reason;
    std::unique_ptr<SecretServiceCredentialStore> store = SecretServiceCredentialStore::Connect(reason);
    ASSERT_TRUE(store) << reason;

    const std::string secret = "{\"login\":\"ala\",\"password\":\"zażółć-42\"}";
    EXPECT_FALSE(store->Exists("LOGIN_PAYLOAD"));
    ASSERT_TRUE(store->Set("LOGIN_PAYLOAD", secret));
    // A second Set under the same key must replace the value; Get below expects the longer text.
    ASSERT_TRUE(store->Set("LOGIN_PAYLOAD", secret + "!"));
    EXPECT_EQ(store->Get("LOGIN_PAYLOAD"), secret + "!");
    EXPECT_FALSE(store->Exists("OTHER_KEY"));
    ASSERT_TRUE(store->Delete("LOGIN_PAYLOAD"));
    EXPECT_FALSE(store->Get("LOGIN_PAYLOAD"));
    // Deleting a key that is already gone still counts as success.
    ASSERT_TRUE(store->Delete("LOGIN_PAYLOAD"));

    // A value with a NUL byte inside is refused. It is joined from pieces because a plain literal
    // would end at the NUL when turned into a string.
    EXPECT_FALSE(store->Set("LOGIN_PAYLOAD", std::string("zażółć") + std::string(1, '\0') + "x"));
    // This word is part of both the stored and the refused value, so one search covers both.
    EXPECT_FALSE(log.Contains("zażółć"));
}

TEST(SecretServiceTest, TheFactoryPrefersTheKeyringSilently) {
    MemoryDataFolder folder;
    SettingsTable table;
    RegisterStorageSettings(table);
    LogCapture log;
    std::unique_ptr<ICredentialStore> store = OpenCredentialStore(Settings::Defaults(table), folder);
    ASSERT_TRUE(store->Set("KEY", "value"));
    EXPECT_EQ(store->Get("KEY"), "value");
    // An empty folder shows that the value went to the keyring and not to the fallback file.
    EXPECT_TRUE(folder.files.empty());
    EXPECT_TRUE(log.Entries().empty());
    // The keyring is not tied to this test's objects, so the entry has to be removed by hand.
    ASSERT_TRUE(store->Delete("KEY"));
}

}  // namespace
}  // namespace engine
