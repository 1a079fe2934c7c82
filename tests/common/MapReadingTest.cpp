// Maps read from text by both readers, the document reader of content and
// the streaming reader of the wire: they share one dispatch, so for the same
// text they must make the same record or refuse with the same words. No
// wire record holds a map, so this is where the streaming reader's maps run.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/JsonCodec.h"
#include "common/WireReader.h"

namespace common {
namespace {

enum class Tint { Red, Green, Blue };
constexpr auto EnumNames(Tint) {
    return NameList<Tint>({{Tint::Red, "Red"}, {Tint::Green, "Green"}, {Tint::Blue, "Blue"}});
}

struct Palette {
    std::map<std::string, int> counts;
    std::map<Tint, std::string> labels;
    std::map<int, std::vector<float>> series;
    std::string name;

    template <class V>
    void Visit(V& v) {
        v.Field("counts", counts);
        v.Field("labels", labels);
        v.Field("series", series);
        v.Field("name", name);
    }
    friend bool operator==(const Palette&, const Palette&) = default;
};

struct Reading {
    ReadModes Modes() const { return ResponseModes; }
};

Result<Palette> FromDocument(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return Error("not valid JSON");
    Palette palette;
    Reading reading;
    if (auto read = ReadJson(json, palette, reading); !read) return std::move(read).Failure();
    return palette;
}

Result<Palette> FromWire(const std::string& text) { return wire_detail::ReadWireText<Palette>(text, ResponseModes); }

// The two readings of `text` agree: the same record, or the same refusal.
void ExpectAgreement(const std::string& text) {
    SCOPED_TRACE(text.size() > 200 ? text.substr(0, 200) + "…" : text);
    const Result<Palette> document = FromDocument(text);
    const Result<Palette> wire = FromWire(text);
    ASSERT_EQ(document.Ok(), wire.Ok()) << (document.Ok() ? wire : document).Failure().Text();
    if (document.Ok()) {
        EXPECT_TRUE(document.Value() == wire.Value());
    } else {
        EXPECT_EQ(document.Failure().Text(), wire.Failure().Text());
    }
}

TEST(MapReading, BothFormsOfEveryKeyKindReadAlike) {
    const std::string text = R"({"counts": {"a": 1, "zażółć": -2}, "labels": {"Red": "czerwony", "2": "niebieski"},
        "series": [[3, [0.5, 2]], [-1, []]], "name": "paleta"})";
    ExpectAgreement(text);
    const auto read = FromWire(text);
    ASSERT_TRUE(read) << read.Failure().Text();
    EXPECT_EQ(read->counts, (std::map<std::string, int>{{"a", 1}, {"zażółć", -2}}));
    EXPECT_EQ(read->labels, (std::map<Tint, std::string>{{Tint::Red, "czerwony"}, {Tint::Blue, "niebieski"}}));
    EXPECT_EQ(read->series, (std::map<int, std::vector<float>>{{3, {0.5f, 2.0f}}, {-1, {}}}));

    for (const char* same : {R"({"series": {"7": [1.5]}, "counts": [["b", 4]]})", R"({"counts": {}, "labels": []})",
                             R"({"counts": null, "labels": [["Green", "zielony"], [0, "czerwony"]]})"}) {
        ExpectAgreement(same);
    }
}

// A key written twice keeps its last value, in either form and either
// reader. Two spellings of one key are refused: the document reader does not
// keep the members' order, so "the last" would differ between the readers.
TEST(MapReading, ADuplicateKeyKeepsItsLastValueAndTwoSpellingsOfOneAreRefused) {
    for (const char* text : {R"({"counts": {"a": 1, "a": 2}})", R"({"counts": [["a", 1], ["a", 2]]})",
                             R"({"labels": [["Red", "x"], [0, "y"]]})"}) {
        ExpectAgreement(text);
    }
    EXPECT_EQ(FromWire(R"({"counts": {"a": 1, "a": 2}})")->counts.at("a"), 2);
    EXPECT_EQ(FromWire(R"({"labels": [["Red", "x"], [0, "y"]]})")->labels.at(Tint::Red), "y");

    for (const char* text : {R"({"labels": {"Red": "x", "0": "y"}})", R"({"labels": {"0": "y", "Red": "x"}})",
                             R"({"series": {"1": [], "01": [2]}})"}) {
        ExpectAgreement(text);
        const auto read = FromWire(text);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.Failure().Text().find("name the same key"), std::string::npos) << read.Failure().Text();
    }
}

TEST(MapReading, WrongKindsAndKeysAreRefusedWithTheSameWordsAndPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"counts": {"a": "1"}})", "field counts.a: "},
        {R"({"counts": {"a": 1.5}})", "field counts.a: "},
        {R"({"counts": {"a": 1e30}})", "field counts.a: "},
        {R"({"counts": 5})", "field counts: "},
        {R"({"counts": [5]})", "field counts[0]: expected a [key, value] pair"},
        {R"({"counts": [["a"]]})", "field counts[0]: expected a [key, value] pair"},
        {R"({"counts": [["a", 1, 2]]})", "field counts[0]"},
        {R"({"counts": [[1, 1]]})", "field counts[0][0]: "},
        {R"({"labels": {"Purple": "x"}})", "field labels.Purple: "},
        {R"({"labels": {"7": "x"}})", "field labels.7: "},
        {R"({"labels": [[1.5, "x"]]})", "field labels[0][0]: "},
        {R"({"series": {"x": [1]}})", "field series.x: the key \"x\" is not a whole number"},
        {R"({"series": {"99999999999": [1]}})", "field series.99999999999: "},
        {R"({"series": [[1, [1, "a"]]]})", "field series[0][1][1]: "},
        {R"({"series": [[1, [1e39]]]})", "field series[0][1][0]: "},
    };
    for (const auto& [text, place] : cases) {
        ExpectAgreement(text);
        const auto read = FromWire(text);
        ASSERT_FALSE(read) << text;
        EXPECT_NE(read.Failure().Text().find(place), std::string::npos) << text << ": " << read.Failure().Text();
    }
}

// Broken text is refused by both (each parser words it its own way).
TEST(MapReading, BrokenTextInsideAMapIsRefusedByBoth) {
    for (const char* text : {R"({"counts": {"a": 1,}})", R"({"counts": {"a" 1}})", R"({"counts": [["a", 1]})",
                             R"({"counts": {"a": 1}, "labels": {"Red": "x")", "{\"counts\": {\"a\xff\": 1}}"}) {
        EXPECT_FALSE(FromDocument(text)) << text;
        EXPECT_FALSE(FromWire(text)) << text;
    }
}

TEST(MapReading, LargeMapsAndLongKeysReadWhole) {
    nlohmann::json counts = nlohmann::json::object();
    for (int i = 0; i < 100'000; ++i) counts["k" + std::to_string(i)] = i;
    counts[std::string(1 << 20, 'x')] = -1;
    nlohmann::json series = nlohmann::json::array();
    for (int i = 0; i < 20'000; ++i) series.push_back({i, {i * 0.5}});
    const std::string text = nlohmann::json{{"counts", counts}, {"series", series}}.dump();
    ExpectAgreement(text);
    const auto read = FromWire(text);
    ASSERT_TRUE(read) << read.Failure().Text();
    EXPECT_EQ(read->counts.size(), 100'001u);
    EXPECT_EQ(read->counts.at("k99999"), 99'999);
    EXPECT_EQ(read->series.size(), 20'000u);

    // Deeper than the wire reader goes: it refuses as broken, the document
    // reader as a value of the wrong kind; both refuse.
    const std::string deep = R"({"series": [[1, )" + std::string(300, '[') + std::string(300, ']') + "]]}";
    EXPECT_FALSE(FromDocument(deep));
    EXPECT_FALSE(FromWire(deep));
}

}  // namespace
}  // namespace common
