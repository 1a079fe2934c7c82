/*
 * Checks FormatScene, which rewrites the text of a scene or prefab in one canonical form or
 * refuses it with a reason. The fixture registers Dial, whose member initialisers are the defaults
 * that written values are measured against. Accepted text is compared with the exact output or
 * with parts of it, refused text with a part of the failure message.
 */
#include "engine/scene/SceneFormat.h"

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

class Dial final : public Component {
public:
    // 0.95 has no exact binary form, so this float and the same number as a double differ; a
    // written 0.95 is still expected to count as the default.
    float speed = 0.95F;
    Vector2 size{100, 40};
    std::string label = "tarcza";
    std::vector<int> steps;

    template <class V>
    void Visit(V& v) {
        v.Field("speed", speed);
        v.Field("size", size);
        v.Field("label", label);
        v.Field("steps", steps);
    }
};

struct SceneFormatTest : ::testing::Test {
    ComponentRegistry registry;
    SceneFormatTest() { registry.Register<Dial>("Dial"); }
};

TEST_F(SceneFormatTest, DropsDefaultsKeepsWhatDiffersAndPutsShortValuesOnOneLine) {
    // The label differs from "tarcza" and the steps from an empty list, so these two stay.
    // Transform loses its zero position but keeps its entry.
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
    // Overrides stay even when they equal the component's defaults, because the prefab may hold
    // another value that they replace.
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

    auto prefab = FormatScene(R"({"name": "Dial", "active": true, "components": [{"type": "Dial", "speed": 0.95}]})",
                              registry);
    ASSERT_TRUE(prefab) << prefab.Failure().Text();
    // A prefab file has one object at the top, and one this short fits on a single line.
    EXPECT_EQ(prefab.Value(), "{ \"name\": \"Dial\", \"components\": [{ \"type\": \"Dial\" }] }\n");
}

TEST_F(SceneFormatTest, RefusesWhatIsNoScene) {
    // The second text is a part of the expected message; in the last case it is the path of the
    // object whose component has no type.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"things": []})", "\"objects\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type Nope"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{}]}]}]})", "A/B"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        auto refused = FormatScene(text, registry);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.Failure().Text().find(reason), std::string::npos) << refused.Failure().Text();
    }
}

}  // namespace
}  // namespace engine
