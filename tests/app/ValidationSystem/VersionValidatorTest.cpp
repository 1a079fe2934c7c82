// The version comparison, and the validator between a recording request
// sender, the start-up UI fakes and its dependents.

#include <gtest/gtest.h>

#include "app/ReferencesSystem/ReferencesParent.h"
#include "app/ValidationSystem/VersionComparison.h"
#include "app/ValidationSystem/VersionValidator.h"
#include "engine/core/Log.h"
#include "engine/device/ApplicationFacts.h"
#include "fixtures/SetField.h"
#include "fixtures/StartUpFakes.h"
#include "tests/engine/core/Harness.h"

namespace app {
namespace {

using fixtures::SetField;

struct VersionCase {
    const char* application;
    const char* required;
    VersionVerdict verdict;
};

// Parts are compared position by position and one smaller part is enough to refuse: 2.0 against
// 1.5 is Older because 0 < 5, although 2 > 1. Readability is judged before shape: "dev" has one
// part against three, yet the verdict is UnreadableApplication, not DifferentShape. The last case
// sets the two ends of the 32-bit range against each other, where comparing by a 32-bit
// subtraction would overflow.
TEST(VersionComparison, EachComponentMustBeAtLeastTheRequiredOne) {
    const VersionCase cases[] = {
        {"1.2.3", "1.2.3", VersionVerdict::Accepted},
        {"1.2.4", "1.2.3", VersionVerdict::Accepted},
        {"1.3.0", "1.2.9", VersionVerdict::Older},  // not lexicographic
        {"2.0", "1.5", VersionVerdict::Older},
        {"1.2", "1.2.0", VersionVerdict::DifferentShape},
        {"1.2.3", "1.2.x", VersionVerdict::UnreadableRequired},
        {"1.2.3", " 1.2.3", VersionVerdict::Accepted},  // white space around a number is accepted
        {"1.2.3", "+1.\t2 .-3", VersionVerdict::Accepted},
        {"1.2.3", "1..3", VersionVerdict::UnreadableRequired},  // an empty part is a part, and no number
        {"1.2.3", "", VersionVerdict::UnreadableRequired},
        {"1.2.3", "1.2.3.", VersionVerdict::UnreadableRequired},
        {"1.2.3", "1.2.99999999999", VersionVerdict::UnreadableRequired},  // beyond 32 bits
        {"1.2.3", "1.2.+-3", VersionVerdict::UnreadableRequired},
        {"1.2.3", "1.2.3 4", VersionVerdict::UnreadableRequired},
        {"dev", "1.0.0", VersionVerdict::UnreadableApplication},
        {"2147483647", "-2147483648", VersionVerdict::Accepted},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareVersions(c.application, c.required), c.verdict)
            << "application \"" << c.application << "\", required \"" << c.required << "\"";
    }
}

struct ValidatorScene : ::testing::Test {
    test::Harness harness;
    engine::FixedApplicationFacts facts{"1.2.3"};
    fixtures::RecordingRequestSender* sender = nullptr;
    fixtures::RecordingStartUpUi* ui = nullptr;
    VersionValidator* validator = nullptr;
    std::vector<std::string> told;

    // Both dependents write into one shared journal, so it shows the order in which they were told
    // as well as how often.
    struct Dependent final : engine::Component, IVersionDependent {
        Dependent(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}
        void HandleSuccessfulValidation() override { journal.push_back(name); }
        std::vector<std::string>& journal;
        std::string name;
    };

    // The facts are registered and the three parent ids set before the scene is activated, because
    // the validator sends its first request by the end of the frame run here. Every test therefore
    // starts with one version request, at index 0. The second dependent sits on a child object, so
    // the search has to go below the validator's own object.
    ValidatorScene() {
        harness.world.Services().Set<engine::IApplicationFacts>(facts);
        sender = &fixtures::AddInNewGroup<fixtures::RecordingRequestSender>(harness.scene, "NETWORK");
        ui = &fixtures::AddInNewGroup<fixtures::RecordingStartUpUi>(harness.scene, "UI");
        validator = &fixtures::AddInNewGroup<VersionValidator>(harness.scene, "SERVICES");
        engine::SceneObject& services = validator->Object();
        SetField(*validator, "networkParentId", std::string("NETWORK"));
        SetField(*validator, "servicesParentId", std::string("SERVICES"));
        SetField(*validator, "presentersParentId", std::string("UI"));
        services.AddComponent<Dependent>(told, "first");
        services.CreateChild("Child").AddComponent<Dependent>(told, "second");
        harness.world.Activate(harness.scene);
        harness.Frame();
    }
};

TEST_F(ValidatorScene, AtStartOneVersionRequestGoesOutAndEachAcceptedAnswerTellsEveryDependentInOrder) {
    ASSERT_EQ(sender->requests.size(), 1U);
    const Request& request = sender->requests[0];
    EXPECT_EQ(request.Type(), RequestType::Version);
    EXPECT_EQ(request.Payload().ToJsonText(), "");
    EXPECT_FALSE(request.ErrorCallback());

    // The same request is answered twice, and each answer is judged anew. 1.0.3 passes against the
    // application's 1.2.3, since 1 >= 1, 2 >= 0 and 3 >= 3.
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse("1.2.3")));
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse("1.0.3")));
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second", "first", "second"}));
    EXPECT_TRUE(ui->journal.empty());
}

TEST_F(ValidatorScene, ARefusedOrUnreadableVersionPresentsTheNoticeAndTellsNobody) {
    engine::LogCapture log;
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse("1.2.4")));
    // This must be checked before the next answer, which does write a line into the same capture.
    EXPECT_TRUE(log.Entries().empty()) << "an older version is no fault worth a line";
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse("1.2.x")));
    EXPECT_TRUE(log.Contains("The version the server requires, \"1.2.x\", is not dotted numbers"));
    // A single part of 5000 digits does not fit 32 bits, so it counts as unreadable and its text
    // would flood the log if quoted whole.
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse(std::string(5000, '9'))));
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.text.size(), 200U) << "the server's text is cut short";
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(ui->journal, std::vector<std::string>(3, "invalid version"));
}

// An empty version is handled apart from an unreadable one: it presents "unknown version" instead
// of "invalid version" and tells no dependent. Asking again from that screen sends a second
// request, which is why the next answer goes to index 1.
TEST_F(ValidatorScene, AnAnswerWithoutAVersionLeadsToTheScreenThatChecksAgain) {
    engine::LogCapture log;
    EXPECT_TRUE(sender->Answer(0, common::GetVersionResponse("")));
    EXPECT_TRUE(log.Contains("The server's version answer carries no version"));
    EXPECT_EQ(ui->journal, (std::vector<std::string>{"unknown version"}));
    ui->RaiseValidationRequired();
    EXPECT_TRUE(sender->Answer(1, common::GetVersionResponse("1.2.3")));
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
}

// One request from the start plus two raised here make three. None has been answered yet, so a
// pending check does not hold back a new one.
TEST_F(ValidatorScene, TheRequesterAsksForANewCheckEachTime) {
    ui->RaiseValidationRequired();
    ui->RaiseValidationRequired();
    EXPECT_EQ(sender->Count(RequestType::Version), 3U);
}

}  // namespace
}  // namespace app
