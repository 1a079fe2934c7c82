/*
 * Checks the canonical text of scene, prefab and record files, and the search for enum values
 * written as numbers. Two small components stand in for real ones: their Visit methods name the
 * fields, and their initial values are the defaults that formatting drops. The registry links them
 * to the "type" names in the JSON, so FormatScene and EnumNumbersInScene both take it. Record
 * files have no such type name, so their functions are given a callback that knows the type. Most
 * results are compared as exact text, which makes spacing and line breaks part of what is checked.
 */
#include "engine/scene/SceneFormat.h"

#include <gtest/gtest.h>

#include "common/EnumFields.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

class Dial final : public Component {
public:
    // The initial values here are what the tests write out to see them dropped. 0.95 has no exact
    // binary form, so the number read from JSON has to match this float all the same.
    float speed = 0.95F;
    Vector2 size{100, 40};
    std::string label = "tarcza";
    std::vector<int> steps;

    // The string is the key in the JSON, and in overrides it follows the type name, as in
    // "Dial.speed".
    template <class V>
    void Visit(V& v) {
        v.Field("speed", speed);
        v.Field("size", size);
        v.Field("label", label);
        v.Field("steps", steps);
    }
};

enum class Face { Round, Square, Star };
// The unnamed argument serves to pick this overload by type. The members count from 0, so 0, 1 and
// 2 in the scenes below mean Round, Square and Star.
constexpr auto EnumNames(Face) {
    return common::NameList<Face>({{Face::Round, "Round"}, {Face::Square, "Square"}, {Face::Star, "Star"}});
}

// A record inside a list, which makes the search for enums go below a component's own fields and
// report places such as marks[1].face.
struct Mark {
    Face face = Face::Round;
    int at = 0;

    template <class V>
    void Visit(V& v) {
        v.Field("face", face);
        v.Field("at", at);
    }
};

class Gauge final : public Component {
public:
    // The default is Square, number 1, and not the first member, so a 0 in a file is a real
    // difference and a 1 is the default.
    Face face = Face::Square;
    std::vector<Mark> marks;
    std::vector<Face> faces;

    template <class V>
    void Visit(V& v) {
        v.Field("face", face);
        v.Field("marks", marks);
        v.Field("faces", faces);
    }
};

struct SceneFormatTest : ::testing::Test {
    ComponentRegistry registry;
    SceneFormatTest() {
        registry.Register<Dial>("Dial");
        registry.Register<Gauge>("Gauge");
    }
};

TEST_F(SceneFormatTest, DropsDefaultsKeepsWhatDiffersAndPutsShortValuesOnOneLine) {
    // speed, size, active and localPosition repeat their defaults and go, while label and steps
    // differ and stay. The Transform keeps its type even with no other field left, since dropping
    // it would remove the component.
    const std::string written = R"({"objects": [{"name": "Root", "active": true, "components": [
        {"type": "Dial", "speed": 0.95, "size": [100, 40], "label": "inna", "steps": [1, 2, 3]},
        {"type": "Transform", "localPosition": [0, 0, 0]}],
      "children": [{"name": "Off", "active": false}]}]})";
    auto formatted = FormatScene(written, registry);
    ASSERT_TRUE(formatted) << formatted.Failure().Text();
    EXPECT_EQ(formatted.Value(),
              "{\n"
              "  \"objects\": [\n"
              "    {\n"
              "      \"name\": \"Root\",\n"
              "      \"components\": [{ \"type\": \"Dial\", \"label\": \"inna\", \"steps\": [1, 2, 3] }, { \"type\": \"Transform\" }],\n"
              "      \"children\": [{ \"name\": \"Off\", \"active\": false }]\n"
              "    }\n"
              "  ]\n"
              "}\n");
    auto again = FormatScene(formatted.Value(), registry);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.Value(), formatted.Value()) << "the canonical form is a fixed point";
}

TEST_F(SceneFormatTest, KeepsPlacementsAsWrittenAndFormatsPrefabFiles) {
    // The overrides repeat Dial's own defaults on purpose. In a placement they replace what the
    // prefab says, so dropping 0.95 could let another speed through; the same holds for "active":
    // true.
    const std::string scene = R"({"objects": [{"name": "Root", "children": [
        {"prefab": "prefabs/Dial.json", "name": "Big", "active": true,
         "overrides": {"Dial.speed": 0.95, "Dial.size": [100, 40]}, "components": [{"type": "Dial", "speed": 0.95}]}]}]})";
    auto formatted = FormatScene(scene, registry);
    ASSERT_TRUE(formatted) << formatted.Failure().Text();
    EXPECT_NE(formatted.Value().find(R"("active": true)"), std::string::npos) << formatted.Value();
    EXPECT_NE(formatted.Value().find(R"("overrides": { "Dial.speed": 0.95, "Dial.size": [100, 40] })"), std::string::npos)
        << formatted.Value();
    EXPECT_NE(formatted.Value().find(R"("components": [{ "type": "Dial" }])"), std::string::npos)
        << "what a placement adds is formatted like any object's";

    // A prefab file is a single object with no "objects" list around it, and this one is short
    // enough to end up on one line.
    auto prefab = FormatScene(R"({"name": "Dial", "active": true, "components": [{"type": "Dial", "speed": 0.95}]})",
                              registry);
    ASSERT_TRUE(prefab) << prefab.Failure().Text();
    EXPECT_EQ(prefab.Value(), "{ \"name\": \"Dial\", \"components\": [{ \"type\": \"Dial\" }] }\n");
}

TEST_F(SceneFormatTest, WritesEnumFieldsByNameWhereverTheyAre) {
    // Puts enums in each place they can occur: a field, a record in a list, a list of enums, and
    // overrides for the placed object and for its child Hand. Dial.speed is a plain number and
    // must stay 3.
    const std::string scene = R"({"objects": [{"name": "Root", "components": [
        {"type": "Gauge", "face": 2, "marks": [{"face": 1, "at": 3}, {"face": 9}], "faces": [0, "Star", 7]}],
      "children": [{"name": "Kept", "components": [{"type": "Gauge", "face": 1}]},
        {"prefab": "prefabs/Gauge.json", "name": "Placed", "overrides": {"Gauge.face": 0, "Hand/Gauge.face": 2,
         "Gauge.marks": [{"face": 2}], "Dial.speed": 3}}]}]})";
    auto asWritten = FormatScene(scene, registry);
    ASSERT_TRUE(asWritten) << asWritten.Failure().Text();
    EXPECT_NE(asWritten.Value().find(R"("face": 2)"), std::string::npos) << "numbers stay numbers unless asked";
    auto formatted = FormatScene(scene, registry, EnumForm::Names);
    ASSERT_TRUE(formatted) << formatted.Failure().Text();
    const std::string& text = formatted.Value();
    // A number no member has (9, 7) is left for the reader to refuse.
    for (const char* named :
         {R"("face": "Star")", R"("marks": [{ "face": "Square", "at": 3 }, { "face": 9 }])",
          R"("faces": ["Round", "Star", 7])", R"("Gauge.face": "Round")", R"("Hand/Gauge.face": "Star")",
          R"("Gauge.marks": [{ "face": "Star" }])", R"("Dial.speed": 3)"}) {
        EXPECT_NE(text.find(named), std::string::npos) << named << " in\n" << text;
    }
    // Face 1 is Square, Gauge's default, so the field is dropped and not written as a name.
    EXPECT_NE(text.find(R"({ "name": "Kept", "components": [{ "type": "Gauge" }] })"), std::string::npos)
        << "a default given as a number is still a default\n"
        << text;
    // The text still holds the 9 and the 7 that no member has, so this also shows that they
    // survive another pass in both forms.
    for (const EnumForm form : {EnumForm::Names, EnumForm::AsWritten}) {
        auto again = FormatScene(text, registry, form);
        ASSERT_TRUE(again);
        EXPECT_EQ(again.Value(), text) << "named content is canonical either way";
    }
}

TEST_F(SceneFormatTest, RecordFilesGetNamesAndKeepTheirLayout) {
    // Naming is all this does to the values. Defaults are kept, as the "Square" in the compact
    // case below shows.
    const auto namer = [](nlohmann::ordered_json& json) { common::NameEnumFields<Gauge>(json); };
    // The one-number list stays spread over three lines, though scene formatting would put such a
    // short list on one.
    auto indented = FormatRecordFile("{\n  \"face\": 0,\n  \"faces\": [\n    2\n  ]\n}\n", namer);
    ASSERT_TRUE(indented);
    EXPECT_EQ(indented.Value(), "{\n  \"face\": \"Round\",\n  \"faces\": [\n    \"Star\"\n  ]\n}\n");
    auto compact = FormatRecordFile(R"({"face": 1, "marks": [{"face": 2}]})", namer);
    ASSERT_TRUE(compact);
    EXPECT_EQ(compact.Value(), "{ \"face\": \"Square\", \"marks\": [{ \"face\": \"Star\" }] }\n");
    EXPECT_FALSE(FormatRecordFile("{", namer));
}

// Every number where a name belongs is reported with its object, its field
// and the names to choose from; names, and fields that are no enums, are not.
TEST_F(SceneFormatTest, FindsEnumFieldsWrittenAsNumbersWithTheirPlace) {
    // Four values should be found: the 9, the 1 in faces, and the 0 and [2] in the overrides. The
    // 9 counts although no member has it, while Dial's numbers are in fields that are no enums.
    const std::string scene = R"({"objects": [{"name": "Root", "components": [
        {"type": "Gauge", "face": "Star", "marks": [{"face": "Round", "at": 3}, {"face": 9}], "faces": ["Round", 1]},
        {"type": "Dial", "speed": 2, "steps": [1]}],
      "children": [{"name": "Placed", "prefab": "prefabs/Gauge.json",
        "overrides": {"Gauge.face": 0, "Hand/Gauge.face": "Star", "Tip/Gauge.faces": [2], "Dial.speed": 3}}]}]})";
    std::vector<std::string> found;
    for (const Error& error : EnumNumbersInScene(scene, registry)) found.push_back(error.Text());
    const std::string names = "one of Round, Square, Star";
    // Comparing whole lists also fixes the count and the order, which follows the scene from
    // parent to child. The path in an override is joined to the placed object's, so
    // "Tip/Gauge.faces" is reported at Root/Placed/Tip.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "object Root: field Gauge.marks[1].face: an enum written as the number 9; content names "
                         "its members: " +
                             names,
                         "object Root: field Gauge.faces[1]: an enum written as the number 1; content names its "
                         "members: " +
                             names,
                         "object Root/Placed: field Gauge.face: an enum written as the number 0; content names its "
                         "members: " +
                             names,
                         "object Root/Placed/Tip: field Gauge.faces[0]: an enum written as the number 2; content "
                         "names its members: " +
                             names,
                     }));

    const std::string prefab = R"({"name": "Gauge", "components": [{"type": "Gauge", "face": 1}]})";
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(EnumNumbersInScene(prefab, registry).size(), 1u);
    EXPECT_EQ(EnumNumbersInScene(prefab, registry)[0].Field(), "Gauge.face");
    EXPECT_TRUE(EnumNumbersInScene("{", registry).empty()) << "FormatScene says why that is no scene";

    const auto numbers = [](const nlohmann::ordered_json& json) { return common::FindEnumNumbers<Gauge>(json); };
    // 2.5 can be no member's number, yet it is reported like the others. With no component around
    // it, the field is named without a type in front.
    const auto inRecord = EnumNumbersInRecordFile(R"({"face": "Round", "marks": [{"face": 2.5}]})", numbers);
    ASSERT_EQ(inRecord.size(), 1u);
    EXPECT_EQ(inRecord[0].Field(), "marks[0].face");
    EXPECT_NE(inRecord[0].Message().find("number 2.5"), std::string::npos) << inRecord[0].Message();
}

TEST_F(SceneFormatTest, RefusesWhatIsNoScene) {
    // Each reason is looked for anywhere in the error text. The last case has a component with no
    // type and expects the path A/B of the object that holds it.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"things": []})", "\"objects\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type Nope"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{}]}]}]})", "A/B"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        auto refused = FormatScene(text, registry);
        // Ends the test if a text is accepted, so Failure() is read just for a refusal.
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Failure().Text().find(reason), std::string::npos) << refused.Failure().Text();
    }
}

}  // namespace
}  // namespace engine
