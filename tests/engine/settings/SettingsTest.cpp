/*
 * Checks how a table of settings, a settings file and command-line flags combine into typed
 * values, and what a load yields when they cannot. The fixture pairs a small table with a
 * temporary folder: a test may write a file there, passes flags to a load, and reads the result as
 * settings, a help request or an error. Values are read by dotted key, while flags carry shorter
 * names of their own. The last two tests work on the table without a load and cover its help text
 * and the exceptions for misuse by code.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/SettingsLoads.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

SettingsTable SampleTable() {
    SettingsTable table;
    table.AddText("network.server", "server", "URL", "game server address", "http://127.0.0.1:8080");
    // Default 0, then the inclusive range 0 to 1,000,000: the mistakes below step over both ends
    // with -3 and 2000000.
    table.AddInteger("front.frames", "frames", "N", "frames to run", 0, 0, 1'000'000);
    table.AddReal("ar.gracePeriod", "grace", "SECONDS", "how long a lost marker counts", 0.5, 0.0, 10.0);
    table.AddSwitch("front.headless", "headless", "run without a window");
    table.AddText("ar.debugColour", "", "", "outline colour", "red");
    return table;
}

class SettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path WriteFile(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed before the path is returned.
        // Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    SettingsLoad Load(std::vector<std::string> args) { return Settings::Load(table, args, defaultFile); }
    Settings Loaded(std::vector<std::string> args) { return test_support::SettingsOf(Load(std::move(args))); }

    SettingsTable table = SampleTable();
    // Must stay above the two paths: members are initialised in declaration order, and both paths
    // are built from this folder.
    test_support::TempFolder temp;
    std::filesystem::path file = temp.Path() / "settings.toml";
    // Nothing creates this file, so a load without --settings has to manage without one unless a
    // test points the member elsewhere.
    std::filesystem::path defaultFile = temp.Path() / "absent.toml";
};

TEST_F(SettingsFileTest, DefaultsWhenNothingIsGiven) {
    const Settings settings = Loaded({});
    EXPECT_EQ(settings.Text("network.server"), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.Integer("front.frames"), 0);
    EXPECT_DOUBLE_EQ(settings.Real("ar.gracePeriod"), 0.5);
    EXPECT_FALSE(settings.Switch("front.headless"));
    // A default is readable but does not count as set.
    EXPECT_FALSE(settings.IsSet("network.server"));
}

TEST_F(SettingsFileTest, FileValuesAreOverriddenByFlags) {
    // The whole number 2 is given for a real setting on purpose: it must be accepted and read back
    // as 2.0.
    WriteFile("[network]\nserver = \"https://example.test\"\n[front]\nframes = 10\nheadless = true\n"
              "[ar]\ngracePeriod = 2\ndebugColour = \"blue\"\n");
    // Covers both spellings of a flag, with the value after an equals sign and as the next
    // argument.
    const Settings settings = Loaded({"--settings", file.string(), "--frames=25", "--server", "http://other.test"});
    EXPECT_EQ(settings.Text("network.server"), "http://other.test");
    EXPECT_EQ(settings.Integer("front.frames"), 25);
    EXPECT_TRUE(settings.Switch("front.headless"));
    EXPECT_DOUBLE_EQ(settings.Real("ar.gracePeriod"), 2.0);
    EXPECT_EQ(settings.Text("ar.debugColour"), "blue");
    EXPECT_TRUE(settings.IsSet("front.frames"));
}

TEST_F(SettingsFileTest, DefaultFileIsReadOnlyWhenPresent) {
    // No --settings is passed here, so the 7 can only come from the default path. The key is
    // written dotted, without a table header.
    defaultFile = WriteFile("front.frames = 7\n");
    EXPECT_EQ(Loaded({}).Integer("front.frames"), 7);
}

TEST_F(SettingsFileTest, SwitchFlagForms) {
    for (auto [args, expected] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"--headless"}, true}, {{"--headless=false"}, false}, {{"--headless=yes"}, true}, {{}, false}}) {
        EXPECT_EQ(Loaded(args).Switch("front.headless"), expected) << (args.empty() ? "" : args[0]);
    }
}

// Help wins over what the flags' values and the settings file would say, and
// is neither settings nor an error.
TEST_F(SettingsFileTest, HelpIsReportedInsteadOfSettings) {
    // The later cases each hold a mistake that would be an error by itself, and help comes last in
    // one and first in the other, so its position must not matter.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"--frames", "x", "--help"}, {"-h", "--settings", "/nonexistent/settings.toml"}}) {
        const SettingsLoad load = Load(args);
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(load)) << test_support::Outcome(load);
    }
}

// Every mistake a user can make yields no settings and one line that points at it.
TEST_F(SettingsFileTest, MistakesAreReportedWithTheirPlace) {
    struct Case {
        std::string fileText;  // written and passed with --settings when not empty
        std::vector<std::string> args;
        std::string expectedError;
    };
    // Each expected text is searched for inside the error, so the file cases can leave out the
    // path in front. Lines count from 1: in "[front]\nframes = 2000000\n" the value stands on the
    // second line, hence ":2:".
    const std::vector<Case> cases{
        {"", {"--frames", "ten"}, "--frames: 'ten' is not a whole number"},
        {"", {"--frames", "-3"}, "--frames: must be at least 0"},
        {"", {"--grace=nan"}, "--grace: 'nan' is not a number"},
        {"", {"--headless=maybe"}, "--headless: 'maybe' is not true or false"},
        {"", {"--server"}, "flag --server needs a value"},
        {"", {"--colour", "red"}, "unknown flag --colour"},
        {"", {"stray"}, "unexpected argument 'stray'"},
        {"", {"--settings", "/nonexistent/settings.toml"}, "cannot read the settings file /nonexistent/settings.toml"},
        {"[front]\nframes = \"ten\"\n", {}, ":2: setting 'front.frames' must be a whole number, not a text"},
        {"[front]\nframes = 2000000\n", {}, ":2: setting 'front.frames' must be at most 1000000"},
        {"[network]\nserver = 5\n", {}, ":2: setting 'network.server' must be a text, not a whole number"},
        {"front.headless = [true]\n", {}, "setting 'front.headless' must be true or false, not a list"},
        {"\nserverr = \"x\"\n", {}, ":2: unknown setting 'serverr'"},
        {"[front\nframes = 1\n", {}, "settings.toml:1:"},
        {std::string("a = \"\xff\"\n"), {}, "settings.toml:1:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        if (!c.fileText.empty()) {
            WriteFile(c.fileText);
            args.insert(args.begin(), {"--settings", file.string()});
        }
        const SettingsLoad load = Load(args);
        EXPECT_NE(test_support::ErrorText(load).find(c.expectedError), std::string::npos)
            << "got " << test_support::Outcome(load);
    }
}

TEST(SettingsTableTest, HelpListsEveryFlagWithDefaultAndKey) {
    const std::string help = SampleTable().HelpText("markerplay");
    for (const char* expected : {"--server URL", "(default: http://127.0.0.1:8080)", "[network.server]",
                                 "--frames N", "--headless", "--settings FILE", "--help", "[ar.debugColour]"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
}

TEST(SettingsTableTest, CodingMistakesThrowWithTheFix) {
    SettingsTable table = SampleTable();
    // The first call repeats a key, the second repeats a flag, and the third claims the name of
    // the built-in --help.
    EXPECT_THROW(table.AddSwitch("front.headless", "other", "again"), std::logic_error);
    EXPECT_THROW(table.AddSwitch("front.other", "headless", "same flag"), std::logic_error);
    EXPECT_THROW(table.AddText("x", "help", "", ""), std::logic_error);

    const Settings settings = Settings::Defaults(table);
    // A key of another type and an unknown key are mistakes in the calling code, not in user
    // input, so they throw instead of yielding an error result.
    EXPECT_THROW((void)settings.Text("front.frames"), std::logic_error);
    EXPECT_THROW((void)settings.Switch("no.such"), std::logic_error);
}

}  // namespace
}  // namespace engine
