// The field codec as content uses it: modes, enums, maps, floats, and the
// compact writing that scene files are kept in.

#include "engine/core/FieldsJson.h"

#include <gtest/gtest.h>

#include <map>


namespace engine {

// The gap at 1 is deliberate input for the tests: a number between two members must be refused,
// not accepted as in range.
enum class Mood { Calm = 0, Angry = 2 };

// The unnamed parameter only selects the overload. The function has to stay in the enum's
// namespace, because templates included above it can find it only by argument-dependent lookup.
constexpr auto EnumNames(Mood) { return common::NameList<Mood>({{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}}); }

namespace {

struct Padding {
    float left = 0;
    float top = 0;
    // One field list serves both directions: V is the reader or the writer, and each call binds a
    // key to a member. Changing a key here changes what is read as well as what is written.
    template <class V>
    void Visit(V& v) {
        v.Field("left", left);
        v.Field("top", top);
    }
    friend bool operator==(const Padding&, const Padding&) = default;
};

// A key that is not a text, a number or an enum member.
struct Cell {
    int x = 0;
    int y = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("x", x);
        v.Field("y", y);
    }
    // The ordering lets Cell be a map key. Defaulting it also supplies the equality that comparing
    // two maps needs.
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// Holds one field of each kind the codec has to handle. Several defaults differ from zero, so a
// key that was left out can be told from one read as 0.
struct Panel {
    float alpha = 1;
    Vector2 size{100, 50};
    Color tint;
    Mood mood = Mood::Calm;
    Padding padding{4, 4};
    std::vector<Padding> extra;
    std::map<Mood, std::string> captions;
    std::map<std::string, int> counts;
    std::map<Cell, std::string> board;

    // The order matters to the strict test: with only alpha given, size is the next field visited
    // and so the one reported missing.
    template <class V>
    void Visit(V& v) {
        v.Field("alpha", alpha);
        v.Field("size", size);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("padding", padding);
        v.Field("extra", extra);
        v.Field("captions", captions);
        v.Field("counts", counts);
        v.Field("board", board);
    }
};

// The least context a read needs. Object paths resolve to null and assets fail, so the tests must
// keep to plain values, and the modes can be set for each read.
struct Reading final : FieldReadContext {
    common::ReadModes modes = common::ContentModes;
    SceneObject* ResolveObject(std::string_view) override { return nullptr; }
    Result<std::shared_ptr<void>> Asset(const std::string&, std::type_index, const AssetLoader&) override {
        return Error("no assets here");
    }
    std::string ContentPath(const std::string& file) const override { return file; }
    common::ReadModes Modes() const override { return modes; }
};

struct Writing final : FieldWriteContext {
    std::string PathOf(const SceneObject& object) const override { return object.Path(); }
    std::string AssetFileOf(const void*) const override { return {}; }
};

// Starts from a default Panel, so absent keys keep their defaults. On a refusal the partly filled
// panel is dropped and only the failure is returned. Text that is not JSON at all throws from
// parse and never becomes a Result.
Result<Panel> Read(const char* text, common::ReadModes modes = common::ContentModes) {
    Reading reading;
    reading.modes = modes;
    Panel panel;
    if (auto read = ReadRecord(nlohmann::json::parse(text), panel, reading); !read) return std::move(read).Failure();
    return panel;
}

TEST(Fields, ReadsEnumsByNumberOrNameAndMapsAsObjectsOrPairs) {
    // The captions mix both key forms, with "2" standing for Angry by its number, and counts is a
    // list of pairs although its text keys would fit an object.
    const auto panel = Read(R"({"mood": "Angry", "captions": {"Calm": "spokój", "2": "gniew"},
                                "counts": [["a", 1], ["b", 2]], "size": [3, 4], "tint": [1, 0, 0]})");
    ASSERT_TRUE(panel) << panel.Failure().Text();
    EXPECT_EQ(panel->mood, Mood::Angry);
    EXPECT_EQ(panel->captions, (std::map<Mood, std::string>{{Mood::Calm, "spokój"}, {Mood::Angry, "gniew"}}));
    EXPECT_EQ(panel->counts, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    EXPECT_FLOAT_EQ(panel->tint.a, 1.0F) << "alpha defaults to opaque";
    EXPECT_EQ(panel->padding, (Padding{4, 4})) << "a missing key keeps the class default";
}

TEST(Fields, RefusalsNameTheFieldPath) {
    // Expected texts are compared whole, path included. Members are joined by dots, list items use
    // [index], and a map entry goes by its key as written. 1e39 is a valid double but exceeds the
    // float maximum of about 3.4e38.
    const struct {
        const char* text;
        const char* failure;
    } cases[] = {
        {R"({"mood": 1})", "field mood: 1 is not a member of the enum"},
        {R"({"mood": "Sad"})", "field mood: \"Sad\" is not a member of the enum"},
        {R"({"captions": {"Happy": "x"}})", "field captions.Happy: \"Happy\" is not a member of the enum"},
        {R"({"captions": {"0": 5}})", "field captions.0: expected a text, got a number"},
        {R"({"extra": [{}, {"left": "x"}]})", "field extra[1].left: expected a number, got a text"},
        {R"({"padding": {"right": 1}})", "field padding.right: unknown field"},
        {R"({"size": [1, 1e39]})", "field size[1]: the number is out of range"},
        {R"({"counts": [["a"]]})", "field counts[0]: expected a [key, value] pair"},
    };
    for (const auto& c : cases) {
        const auto panel = Read(c.text);
        ASSERT_FALSE(panel) << c.text;
        EXPECT_EQ(panel.Failure().Text(), c.failure) << c.text;
    }
    const auto strict = Read(R"({"alpha": 0.5})", {common::UnknownKeys::Refuse, common::MissingKeys::Refuse});
    ASSERT_FALSE(strict);
    EXPECT_EQ(strict.Failure().Text(), "field size: missing");
    EXPECT_TRUE(Read(R"({"unknown": 1})", common::ResponseModes)) << "unknown keys may be ignored";
}

TEST(Fields, WritesShortestFloatsEnumKeysByNameAndOtherKeysAsPairs) {
    Panel panel;
    // Widened to double, 0.1F would print as 0.10000000149011612. The writer has to pick the
    // shortest text that still gives the same float.
    panel.alpha = 0.1F;
    panel.tint = {0.2F, 0.4F, 0.6F, 1};
    panel.captions = {{Mood::Angry, "gniew"}};
    Writing writing;
    const auto json = WriteRecord(panel, writing);
    EXPECT_EQ(json["alpha"].dump(), "0.1");
    EXPECT_EQ(json["tint"].dump(), "[0.2,0.4,0.6,1.0]");
    EXPECT_EQ(json["captions"].dump(), R"({"Angry":"gniew"})");
    // As a value the enum is written by number, while the captions key above is written by name.
    EXPECT_EQ(json["mood"].dump(), "0");
    panel.board = {{Cell{1, 2}, "x"}};
    const auto board = WriteRecord(panel, writing)["board"];
    EXPECT_EQ(board.dump(), R"([[{"x":1,"y":2},"x"]])");
    Reading reading;
    std::map<Cell, std::string> back;
    // Goes through dump and parse, so the pair form is proved to survive as text and not only as a
    // tree in memory.
    ASSERT_TRUE(ReadField(nlohmann::json::parse(board.dump()), back, reading));
    EXPECT_EQ(back, panel.board);
}

}  // namespace
}  // namespace engine
