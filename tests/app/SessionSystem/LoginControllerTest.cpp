// The login controller: remembered credentials or the form, what is stored
// where, and the order of its effects.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/app/SessionSystem/SessionTestScene.h"

namespace app {
namespace {

// Stored text is compared with this exactly, so the order of the fields and the lack of spaces
// matter.
constexpr const char* Remembered = R"({"login":"ala","password":"tajne hasło"})";

struct LoginControllerTest : ::testing::Test, test::SessionTestScene {
    // Start runs once both bases are built, so every test begins with a controller that is already
    // running.
    LoginControllerTest() { Start(); }
};

TEST_F(LoginControllerTest, WithNothingRememberedTheLoginStepShowsTheFormAndSendsNothing) {
    login->HandlePermissionsGrant();
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"expiration set up", "login form"}));
    EXPECT_TRUE(sender->requests.empty());
}

TEST_F(LoginControllerTest, AFormSubmissionIsSentAsTypedAndItsSuccessStoresThenRaisesThenPresents) {
    std::vector<std::string> order;
    login->OnLoggedIn().Subscribe([&](common::SessionToken token) {
        // The handler looks into the store at the moment of the event, so "(stored)" proves that
        // the credentials were saved before the event was raised.
        order.push_back("logged in " + token.AccessToken() + (credentials.Has("LOGIN_PAYLOAD") ? " (stored)" : ""));
    });
    // This first request is never answered, which is why the next submission is answered as number
    // 1.
    ui->SubmitLogin("", "");
    ASSERT_EQ(sender->requests.size(), 1U);
    EXPECT_EQ(*PayloadOf(sender->requests[0]), common::LoginPayload("", "")) << "empty texts go out unchanged";
    EXPECT_FALSE(sender->requests[0].ErrorCallback());

    ui->SubmitLogin("ala", "tajne hasło");
    AnswerLogin(1);
    EXPECT_EQ(order, (std::vector<std::string>{"logged in a1 (stored)"}));
    EXPECT_EQ(ui->journal.back(), "main menu");
    EXPECT_EQ(credentials.Get("LOGIN_PAYLOAD"), Remembered);
    // The plain store is checked as well, since a copy left there would hold the password
    // unprotected.
    EXPECT_FALSE(preferences.Has("LOGIN_PAYLOAD")) << "credentials never go to the plain store";
}

TEST_F(LoginControllerTest, RememberedCredentialsAreSentWithoutTheFormAtEveryGrant) {
    credentials.Set("LOGIN_PAYLOAD", Remembered);
    login->HandlePermissionsGrant();
    // A later log-in takes the same path as the grant: it reads the remembered entry again and
    // sends a second request.
    login->HandleLogIn();
    ASSERT_EQ(sender->requests.size(), 2U);
    EXPECT_EQ(*PayloadOf(sender->requests[1]), common::LoginPayload("ala", "tajne hasło"));
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"expiration set up"}));
}

TEST_F(LoginControllerTest, EachSuccessStoresTheMostRecentlySentCredentials) {
    credentials.Set("LOGIN_PAYLOAD", Remembered);
    login->HandlePermissionsGrant();
    ui->SubmitLogin("ola", "inne");
    // Request 0 carried ala's credentials, but ola's were sent after it, so its success stores
    // ola's. The controller keeps the latest payload sent, not one for each request.
    AnswerLogin(0);
    EXPECT_EQ(credentials.Get("LOGIN_PAYLOAD"), R"({"login":"ola","password":"inne"})");
}

TEST_F(LoginControllerTest, APlainEntryIsUsedThenLivesOnlyInTheProtectedStore) {
    preferences.Set("LOGIN_PAYLOAD", Remembered);
    login->HandlePermissionsGrant();
    ASSERT_EQ(sender->requests.size(), 1U);
    EXPECT_EQ(PayloadOf(sender->requests[0])->Login(), "ala");
    // No answer has been given yet, so the move between the stores happens when the entry is read,
    // not when the login succeeds.
    EXPECT_FALSE(preferences.Has("LOGIN_PAYLOAD"));
    EXPECT_EQ(credentials.Get("LOGIN_PAYLOAD"), Remembered);
}

TEST_F(LoginControllerTest, APlainEntryTheProtectedStoreRefusesIsKeptAndStillUsed) {
    engine::LogCapture log;
    preferences.Set("LOGIN_PAYLOAD", Remembered);
    // The plain entry may be removed only once the protected store has taken it; otherwise a
    // refused write would lose the credentials.
    credentials.failWrites = true;
    login->HandlePermissionsGrant();
    EXPECT_EQ(sender->requests.size(), 1U);
    EXPECT_TRUE(preferences.Has("LOGIN_PAYLOAD")) << "never lost";
    EXPECT_TRUE(log.Contains("could not be moved into the protected store"));
    // Nothing marks the move as given up: the next grant tries it again and this time it succeeds.
    credentials.failWrites = false;
    login->HandlePermissionsGrant();
    EXPECT_FALSE(preferences.Has("LOGIN_PAYLOAD"));
    // "tajne" begins the remembered password, so no message from either attempt may contain it.
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tajne"), std::string::npos);
}

TEST_F(LoginControllerTest, AnUnreadableEntryIsForgottenAndTheFormShownWithoutQuotingIt) {
    engine::LogCapture log;
    // The text breaks off inside the password, before its closing quote and brace, so it cannot be
    // parsed.
    credentials.Set("LOGIN_PAYLOAD", R"({"login":"ala","password":"tajne)");
    login->HandlePermissionsGrant();
    EXPECT_TRUE(sender->requests.empty());
    EXPECT_EQ(ui->journal.back(), "login form");
    // The entry is removed, so the next start does not stumble over it again.
    EXPECT_FALSE(credentials.Has("LOGIN_PAYLOAD"));
    // The loop below would pass on an empty log, so this first makes sure that something was
    // reported.
    ASSERT_FALSE(log.Entries().empty());
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("tajne"), std::string::npos);
}

TEST_F(LoginControllerTest, SignOutForgetsBothStoresRaisesLoggedOutAndTellsNobodyElse) {
    credentials.Set("LOGIN_PAYLOAD", Remembered);
    // Both stores are filled because an entry left in the plain one would be picked up at the next
    // log-in and undo the sign-out.
    preferences.Set("LOGIN_PAYLOAD", Remembered);
    int loggedOut = 0;
    login->OnLoggedOut().Subscribe([&] { ++loggedOut; });
    ui->RaiseLogOut();
    EXPECT_EQ(loggedOut, 1);
    EXPECT_TRUE(credentials.entries.empty());
    EXPECT_TRUE(preferences.entries.empty());
    EXPECT_TRUE(sender->requests.empty());
    // Logging in again shows the form, so no copy of the credentials survives in the controller
    // itself either.
    login->HandleLogIn();
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"expiration set up", "login form"}));
}

}  // namespace
}  // namespace app
