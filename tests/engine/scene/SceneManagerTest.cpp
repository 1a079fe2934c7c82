/*
 * Loads, copies and unloads scenes written as JSON into a content folder of the test's own, and
 * checks the objects that result or the error that names the place at fault. The components
 * defined first carry the kinds of fields the tests need, and their Visit methods tie JSON keys to
 * members. A test writes its files, asks the manager for the scene and then looks objects up in
 * the world. Copies are made through the manager, which returns a result, or through the world,
 * which returns null and logs when it fails.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/support/ContentFolder.h"

namespace {

namespace fs = std::filesystem;

struct Speeds {
    std::vector<float> values;
    std::string label;
    template <class V>
    void Visit(V& v) {
        v.Field("values", values);
        v.Field("label", label);
    }
    // This message ends up at the tail of the load error, after the file, object, field and asset
    // path, as the test with config/wrong.json expects.
    engine::Result<void> Validate() const {
        return engine::Require(label != "wrong", "the label must not be wrong");
    }
};

// Writes into the asset it names, as a game reorders its question set.
class Tuner : public engine::Component {
public:
    // Not const, so the holder can change the asset; Mover holds the same instance through a
    // pointer to const.
    std::shared_ptr<Speeds> speeds;
    template <class V>
    void Visit(V& v) {
        v.Field("speeds", speeds);
    }
};

// A record that is no component, used as a map value in Mover so that references inside nested
// data are tried too.
struct Leg {
    engine::Ref<engine::SceneObject> to;
    int steps = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("to", to);
        v.Field("steps", steps);
    }
};

// Gathers plain values, pointers, a shared asset, lists and a map, so that one component tries
// both the loading and the copying of these kinds.
class Mover : public engine::Component {
public:
    int count = 0;
    std::string title;
    engine::Color tint;
    // Written in a file as an object path such as "B/Inner"; null until a file sets it.
    engine::SceneObject* target = nullptr;
    // Written as the path of an object and filled with the Mover on that object; an object without
    // one makes the load fail.
    Mover* partner = nullptr;
    std::shared_ptr<const Speeds> speeds;
    std::vector<engine::SceneObject*> path;
    std::vector<engine::Ref<engine::SceneObject>> stops;
    std::map<std::string, Leg> legs;

    template <class V>
    void Visit(V& v) {
        v.Field("count", count);
        v.Field("title", title);
        v.Field("tint", tint);
        v.Field("target", target);
        v.Field("partner", partner);
        v.Field("speeds", speeds);
        v.Field("path", path);
        v.Field("stops", stops);
        v.Field("legs", legs);
    }
    // The default 0 passes. TagPrefab holds -1, so a placement of it fails unless it sets the
    // count.
    engine::Result<void> Validate() const { return engine::Require(count >= 0, "a count cannot be negative"); }
};

// Copies a prefab while its scene runs.
class Spawner : public engine::Component {
public:
    // Loading a scene checks that the prefab file can be read, while an unknown component type
    // inside the prefab shows up when a copy is made.
    std::shared_ptr<const engine::Prefab> made;
    template <class V>
    void Visit(V& v) {
        v.Field("made", made);
    }
};

// Declaration order matters: the manager is made from the world, the registry and the folder, and
// the world from the clock, so each is built before what takes it and destroyed after it.
struct SceneManagerTest : ::testing::Test {
    test_support::ContentFolder folder;
    const fs::path& content = folder.Path();
    engine::VirtualClock clock;
    engine::World world{clock, 1};
    engine::ComponentRegistry registry;
    engine::SceneManager scenes{world, registry, folder.Text()};

    // The names given here are the type names in the JSON, and registering comes before a load,
    // which refuses names it does not know. The speeds file is written here because several tests
    // name it.
    SceneManagerTest() {
        registry.Register<Mover>("Mover");
        registry.Register<Tuner>("Tuner");
        registry.Register<Spawner>("Spawner");
        Write("config/speeds.json", R"({"values": [1.5, 2], "label": "szybko"})");
    }
    void Write(const std::string& file, const std::string& text) { folder.Write(file, text); }
};

TEST_F(SceneManagerTest, LoadsObjectsComponentsReferencesAndAssets) {
    // Mover on A points at B and B/Inner, which come later in the file, so references have to be
    // filled in after the objects exist.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "A", "components": [
            {"type": "Mover", "count": 3, "title": "Zażółć", "tint": [1, 0.5, 0, 1], "target": "B/Inner",
             "partner": "B", "speeds": "config/speeds.json", "path": ["B", "B/Inner"]},
            {"type": "Transform", "localPosition": [1, 2]}]},
        {"name": "B", "active": false, "components": [{"type": "Mover"}],
         "children": [{"name": "Inner"}]}]})");
    auto operation = scenes.LoadSceneAsync("Level");
    ASSERT_TRUE(operation->done) << "loading completes within the call";
    ASSERT_TRUE(operation->succeeded) << operation->error;

    auto* scene = world.FindScene("Level");
    ASSERT_NE(scene, nullptr);
    auto* a = scene->Find("A")->GetComponent<Mover>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->title, "Zażółć");
    EXPECT_FLOAT_EQ(a->tint.g, 0.5F);
    EXPECT_EQ(a->target, scene->Find("B/Inner"));
    // The path names the object B, and the pointer goes to the Mover on it.
    EXPECT_EQ(a->partner, scene->Find("B")->GetComponent<Mover>());
    ASSERT_NE(a->speeds, nullptr);
    EXPECT_EQ(a->speeds->values, (std::vector<float>{1.5F, 2.0F}));
    EXPECT_EQ(a->path.size(), 2U);
    // Two numbers are enough for a position; y is the second.
    EXPECT_FLOAT_EQ(scene->Find("A")->GetTransform().localPosition.y, 2.0F);
    EXPECT_FALSE(scene->Find("B")->ActiveSelf());
    EXPECT_TRUE(a->Awakened());
    // B is inactive, so its Mover is loaded but not awakened, unlike the one on A.
    EXPECT_FALSE(scene->Find("B")->GetComponent<Mover>()->Awakened());

    // Comparing pointers shows that the file was not read into a second instance. A failed load
    // would give null, which differs from the pointer checked above.
    EXPECT_EQ(scenes.LoadAsset<Speeds>("config/speeds.json").ValueOr(nullptr), a->speeds) << "assets are loaded once";
}

TEST_F(SceneManagerTest, ABrokenFileIsRefusedWholeWithThePlaceNamed) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Messages go from the outside in: file, object path, field, reason. For a partner without a
    // Mover the expected text stops after "no ", so the rest of that reason is left open.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",)", "file scenes/Broken.json: [json.exception.parse_error"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "file scenes/Broken.json: object A/B: field components[0].type: unknown component type Nope"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "count": "three"}]}]})",
         "file scenes/Broken.json: object A: field Mover.count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "target": "Missing"}]}]})",
         "file scenes/Broken.json: object A: field Mover.target: no object at Missing"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "partner": "B"}]}, {"name": "B"}]})",
         "file scenes/Broken.json: object A: field Mover.partner: no "},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 1}]}]})",
         "file scenes/Broken.json: object A: field Mover.speed: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speeds": "../secret.json"}]}]})",
         "file scenes/Broken.json: object A: field Mover.speeds: ../secret.json: not a path inside the content folder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speeds": "config/none.json"}]}]})",
         "file scenes/Broken.json: object A: field Mover.speeds: config/none.json: cannot open"},
        {R"({"objects": [{"name": "A"}, {"name": "A"}]})", "file scenes/Broken.json: field name: two objects named A"},
        {R"([1, 2])", "file scenes/Broken.json: the file must hold a JSON object"},
    };
    for (const auto& c : cases) {
        // The same file is overwritten in each round, which works because a refused scene leaves
        // nothing named Broken in the world.
        Write("scenes/Broken.json", c.text);
        // A new capture per round keeps the message of an earlier case from satisfying this one.
        engine::LogCapture log;
        auto operation = scenes.LoadSceneAsync("Broken");
        EXPECT_TRUE(operation->done);
        EXPECT_FALSE(operation->succeeded) << c.text;
        EXPECT_NE(operation->error.find(c.expected), std::string::npos)
            << "got: " << operation->error << "\nwanted: " << c.expected;
        EXPECT_TRUE(log.Contains(c.expected, engine::LogLevel::Error)) << c.text;
        EXPECT_EQ(world.FindScene("Broken"), nullptr) << "nothing of a broken file is loaded";
    }
}

TEST_F(SceneManagerTest, AWritableAssetIsOneInstancePerFileSharedWithReadOnlyFields) {
    Write("scenes/One.json", R"({"objects": [{"name": "T", "components": [{"type": "Tuner", "speeds": "config/speeds.json"}]}]})");
    Write("scenes/Two.json", R"({"objects": [{"name": "M", "components": [{"type": "Mover", "speeds": "config/speeds.json"}]},
                                             {"name": "T", "components": [{"type": "Tuner", "speeds": "config/speeds.json"}]}]})");
    ASSERT_TRUE(scenes.LoadSceneAsync("One")->succeeded);
    auto* tuner = world.FindScene("One")->Find("T")->GetComponent<Tuner>();
    ASSERT_NE(tuner->speeds, nullptr);
    // This changes memory and not the file, which still says [1.5, 2]; finding 9 after the next
    // load proves that the instance was reused.
    tuner->speeds->values = {9};

    // One stays loaded meanwhile, so both scenes hold the asset at once.
    ASSERT_TRUE(scenes.LoadSceneAsync("Two")->succeeded);
    auto* two = world.FindScene("Two");
    EXPECT_EQ(two->Find("T")->GetComponent<Tuner>()->speeds, tuner->speeds) << "one instance per file for the run";
    EXPECT_EQ(two->Find("M")->GetComponent<Mover>()->speeds->values, std::vector<float>{9})
        << "a read-only holder sees the change";

    // The file is well formed and its label trips Speeds::Validate, so the refusal comes from the
    // asset's own rule.
    Write("config/wrong.json", R"({"label": "wrong"})");
    Write("scenes/Bad.json", R"({"objects": [{"name": "T", "components": [{"type": "Tuner", "speeds": "config/wrong.json"}]}]})");
    engine::LogCapture log;
    auto refused = scenes.LoadSceneAsync("Bad");
    EXPECT_FALSE(refused->succeeded);
    EXPECT_EQ(refused->error, "file scenes/Bad.json: object T: field Tuner.speeds: config/wrong.json: the label must not be wrong");
}

// A tag: its own mover points at the tag and its icon; the icon's count is
// left for each placement to set (negative until then).
const char* const TagPrefab = R"({"name": "Tag", "components": [{"type": "Mover", "title": "tag", "partner": "Tag"}],
    "children": [{"name": "Icon", "components": [{"type": "Mover", "count": -1, "target": "Tag/Icon"}]}]})";

TEST_F(SceneManagerTest, APrefabPlacedTwiceTakesEachPlacementsOverridesAndAdditions) {
    Write("prefabs/Tag.json", TagPrefab);
    // Shelf places Tag under the name Top and sets the icon's count to 1, which the scene then
    // replaces with 4, so two levels of overrides meet on one field.
    Write("prefabs/Shelf.json", R"({"name": "Shelf", "children": [
        {"prefab": "prefabs/Tag.json", "name": "Top", "overrides": {"Icon/Mover.count": 1, "Mover.title": "top"}}]})");
    // Tag alone is invalid because its icon's count is -1, so this load can succeed only if
    // overrides are applied before Mover::Validate judges the value. Override keys start at the
    // placed object: "Mover.title" is on its root and "Icon/Mover.count" on its child.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Outside"},
        {"prefab": "prefabs/Tag.json", "name": "First",
         "overrides": {"Mover.title": "first", "Icon/Mover.count": 9, "Icon/Transform.localPosition": [0, 5]}},
        {"prefab": "prefabs/Tag.json", "name": "Second", "active": false,
         "overrides": {"Mover.target": "Outside", "Icon/Mover.count": 2},
         "components": [{"type": "Tuner"}], "children": [{"name": "Extra"}]},
        {"prefab": "prefabs/Shelf.json", "overrides": {"Top/Icon/Mover.count": 4}}]})");
    auto operation = scenes.LoadSceneAsync("Level");
    ASSERT_TRUE(operation->succeeded) << operation->error;
    auto* scene = world.FindScene("Level");
    // The path has to name an existing object, as the lookup result is used at once.
    const auto mover = [&](const char* path) { return scene->Find(path)->GetComponent<Mover>(); };

    EXPECT_EQ(mover("First")->title, "first");
    // The prefab says "Tag" while the copy is named First, so a reference inside the prefab must
    // still hold after the renaming.
    EXPECT_EQ(mover("First")->partner, mover("First")) << "the prefab's own paths point into each copy";
    EXPECT_EQ(mover("First/Icon")->count, 9);
    EXPECT_EQ(mover("First/Icon")->target, scene->Find("First/Icon"));
    // The prefab lists no Transform on Icon, and the override still finds one.
    EXPECT_FLOAT_EQ(scene->Find("First/Icon")->GetTransform().localPosition.y, 5) << "every object has a Transform";

    EXPECT_EQ(mover("Second")->title, "tag") << "what a placement leaves alone keeps the prefab's value";
    EXPECT_EQ(mover("Second")->target, scene->Find("Outside")) << "an override's paths are the placing file's";
    EXPECT_EQ(mover("Second/Icon")->count, 2);
    EXPECT_EQ(mover("Second/Icon")->target, scene->Find("Second/Icon"));
    EXPECT_FALSE(scene->Find("Second")->ActiveSelf());
    EXPECT_NE(scene->Find("Second")->GetComponent<Tuner>(), nullptr);
    EXPECT_NE(scene->Find("Second/Extra"), nullptr);

    // This placement gives no name, so the root keeps Shelf from its prefab; the title comes from
    // the override inside Shelf.json.
    EXPECT_EQ(mover("Shelf/Top")->title, "top");
    EXPECT_EQ(mover("Shelf/Top/Icon")->count, 4) << "the outermost placement has the last word";
}

TEST_F(SceneManagerTest, ABadPlacementIsRefusedWholeWithTheFileObjectAndFieldNamed) {
    Write("prefabs/Tag.json", TagPrefab);
    // Loop places Ring and Ring places Loop, so opening either one leads back to itself.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "prefabs/Ring.json"}]})");
    Write("prefabs/Ring.json", R"({"name": "Ring", "children": [{"prefab": "prefabs/Loop.json", "name": "Back"}]})");
    struct Case {
        const char* placement;
        const char* expected;
    };
    // The place named depends on where the error lies: an unknown key is reported on the parent
    // Holder, an override that matches nothing on the placed T, a misspelt field on T/Icon. Tag
    // without overrides is reported in the prefab's own file, where the -1 stands. The cycle is
    // reported in Ring.json, whose child closes it.
    const Case cases[] = {
        {R"({"prefab": "prefabs/Tag.json", "name": "T", "colour": 1, "overrides": {"Icon/Mover.count": 1}})",
         "file scenes/Broken.json: object Holder: field colour: unknown key"},
        {R"({"prefab": "prefabs/Tag.json", "name": "T", "overrides": {"Label/Mover.count": 1}})",
         "file scenes/Broken.json: object Holder/T: field overrides.Label/Mover.count: the prefab has no object Label"},
        {R"({"prefab": "prefabs/Tag.json", "name": "T", "overrides": {"Icon/Tuner.speeds": null}})",
         "file scenes/Broken.json: object Holder/T: field overrides.Icon/Tuner.speeds: no Tuner on Icon"},
        {R"({"prefab": "prefabs/Tag.json", "name": "T", "overrides": {"Icon/count": 1}})",
         "file scenes/Broken.json: object Holder/T: field overrides.Icon/count: an override is written PATH/Component.field"},
        {R"({"prefab": "prefabs/Tag.json", "name": "T", "overrides": {"Icon/Mover.cuont": 1}})",
         "file scenes/Broken.json: object Holder/T/Icon: field Mover.cuont: unknown field"},
        {R"({"prefab": "prefabs/Tag.json", "name": "T"})",
         "file prefabs/Tag.json: object Tag/Icon: field Mover: a count cannot be negative"},
        {R"({"prefab": "prefabs/Loop.json"})",
         "file prefabs/Ring.json: object Ring: field prefab: a prefab cycle: prefabs/Loop.json -> prefabs/Ring.json -> "
         "prefabs/Loop.json"},
        {R"({"prefab": "prefabs/Missing.json"})", "file scenes/Broken.json: object Holder: field prefab: prefabs/Missing.json"},
        {R"({"prefab": "../secrets.json"})",
         "file scenes/Broken.json: object Holder: field prefab: ../secrets.json: not a path inside the content folder"},
    };
    for (const auto& c : cases) {
        // The placement goes into the children of Holder, which is why Holder opens the object
        // paths in errors about the scene file.
        Write("scenes/Broken.json", std::string(R"({"objects": [{"name": "Holder", "children": [)") + c.placement + "]}]}");
        engine::LogCapture log;
        auto operation = scenes.LoadSceneAsync("Broken");
        EXPECT_FALSE(operation->succeeded) << c.placement;
        EXPECT_NE(operation->error.find(c.expected), std::string::npos)
            << "got: " << operation->error << "\nwanted: " << c.expected;
        EXPECT_EQ(world.FindScene("Broken"), nullptr) << "nothing of a broken file is loaded";
    }
}

TEST_F(SceneManagerTest, APrefabFieldIsCopiedWhileTheSceneRunsAwakeAndWhole) {
    Write("prefabs/Badge.json", R"({"name": "Badge", "components": [{"type": "Mover", "count": 3, "partner": "Badge"}],
        "children": [{"name": "Icon"}]})");
    // Nope is not registered, yet the scene that names this prefab loads; the copy is what fails
    // later.
    Write("prefabs/Odd.json", R"({"name": "Odd", "children": [{"name": "Part", "components": [{"type": "Nope"}]}]})");
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Board", "components": [{"type": "Spawner", "made": "prefabs/Badge.json"}]},
        {"name": "Bin", "components": [{"type": "Spawner", "made": "prefabs/Odd.json"}]}]})");
    // The world is given the manager before world.Instantiate is used below.
    world.SetSceneLoading(scenes);
    ASSERT_TRUE(scenes.LoadSceneAsync("Level")->succeeded);
    auto* scene = world.FindScene("Level");
    auto& board = *scene->Find("Board");

    // The second argument is the parent, so the copy appears under Board.
    engine::SceneObject* first = world.Instantiate(*board.GetComponent<Spawner>()->made, board);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Path(), "Board/Badge");
    EXPECT_TRUE(first->ActiveSelf()) << "a prefab's copy is live as soon as it is made";
    auto* mover = first->GetComponent<Mover>();
    EXPECT_TRUE(mover->Awakened());
    EXPECT_EQ(mover->count, 3);
    EXPECT_EQ(mover->partner, mover);
    // Frees the name Badge under Board, which the root of the second copy brings again.
    first->SetName("Badge1");
    engine::SceneObject* second = world.Instantiate(*board.GetComponent<Spawner>()->made, board);
    ASSERT_NE(second, nullptr);
    // The partner has to be the second copy's own Mover and not the first one's, though both come
    // from the same written path.
    EXPECT_EQ(second->GetComponent<Mover>()->partner, second->GetComponent<Mover>());

    // The capture starts after the good copies, so the messages checked below come from the
    // failing one.
    engine::LogCapture log;
    auto& bin = *scene->Find("Bin");
    EXPECT_EQ(world.Instantiate(*bin.GetComponent<Spawner>()->made, bin), nullptr);
    EXPECT_TRUE(log.Contains("Cannot copy prefabs/Odd.json"));
    EXPECT_TRUE(log.Contains("unknown component type Nope"));
    // The step lets the end of the frame pass, when destroyed objects go, before the children are
    // counted.
    world.Step();
    EXPECT_TRUE(bin.Children().empty()) << "nothing of a failed copy stays";

    // A missing prefab file is refused when the scene loads, unlike Odd.json, whose content fails
    // at the copy.
    Write("scenes/Missing.json", R"({"objects": [{"name": "B", "components": [{"type": "Spawner", "made": "prefabs/No.json"}]}]})");
    EXPECT_FALSE(scenes.LoadSceneAsync("Missing")->succeeded) << "a prefab field names a readable prefab";
}

TEST_F(SceneManagerTest, SceneNamesCannotLeaveTheContentFolder) {
    engine::LogCapture log;
    // A scene name is one plain name: "a/b" would stay inside the folder and is refused as well.
    for (const char* name : {"../Level", "/etc/passwd", "", "a/b"}) {
        auto operation = scenes.LoadSceneAsync(name);
        EXPECT_TRUE(operation->done && !operation->succeeded) << name;
    }
}

TEST_F(SceneManagerTest, UnloadingDestroysTheSceneAtTheEndOfTheFrame) {
    Write("scenes/Level.json", R"({"objects": [{"name": "A", "components": [{"type": "Mover"}]}]})");
    ASSERT_TRUE(scenes.LoadSceneAsync("Level")->succeeded);
    // Loading is done within its call, but unloading stays pending, so done is false until Step
    // has run.
    auto unload = scenes.UnloadSceneAsync("Level");
    EXPECT_FALSE(unload->done);
    clock.Advance(0.1);
    world.Step();
    EXPECT_TRUE(unload->done && unload->succeeded);
    EXPECT_EQ(world.FindScene("Level"), nullptr);
    ASSERT_TRUE(scenes.LoadSceneAsync("Level")->succeeded) << "a scene can be loaded again after unloading";
}

TEST_F(SceneManagerTest, CopiesOfATemplatePointAtTheirOwnParts) {
    // Tile/Icon lies inside the template and Outside does not. In the copy, references to the
    // first must move to its own Icon, while those to the second stay. The target, the stops and
    // the leg try this through a raw pointer, a list of Ref and a record in a map.
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Outside"},
        {"name": "Tile", "active": false, "components": [
            {"type": "Transform", "localPosition": [1, 2, 3]},
            {"type": "Mover", "count": 7, "target": "Tile/Icon", "partner": "Tile", "speeds": "config/speeds.json",
             "path": ["Outside"], "stops": ["Tile/Icon", "Outside"], "legs": {"home": {"to": "Tile/Icon", "steps": 2}}}],
         "children": [{"name": "Icon"}]},
        {"name": "List"}]})");
    ASSERT_TRUE(scenes.LoadSceneAsync("Level")->succeeded);
    auto* scene = world.FindScene("Level");
    auto& original = *scene->Find("Tile");
    // The manager returns the failure in its result, where world.Instantiate gives null and logs.
    auto made = scenes.Instantiate(original, *scene->Find("List"));
    ASSERT_TRUE(made) << made.Failure().Text();
    auto* copy = made.Value();
    EXPECT_EQ(copy->Path(), "List/Tile");
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy keeps the template's own active flag";

    // The copy starts inactive like its template, so it is switched on before the check that its
    // Mover is awake.
    copy->SetActive(true);
    auto* mover = copy->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->Awakened());
    EXPECT_EQ(mover->count, 7);
    EXPECT_EQ(mover->target, copy->Find("Icon"));
    EXPECT_EQ(mover->partner, mover);
    // The asset is shared with the template and not copied, so the pointers are equal.
    EXPECT_EQ(mover->speeds, original.GetComponent<Mover>()->speeds);
    EXPECT_EQ(mover->path, (std::vector<engine::SceneObject*>{scene->Find("Outside")}));
    // An ASSERT, because the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(mover->stops.size(), 2u);
    EXPECT_EQ(mover->stops[0].Get(), copy->Find("Icon"));
    EXPECT_EQ(mover->stops[1].Get(), scene->Find("Outside"));
    // Looking up a missing key with [] would add an empty leg, so the key is checked first.
    ASSERT_EQ(mover->legs.count("home"), 1u);
    EXPECT_EQ(mover->legs["home"].to.Get(), copy->Find("Icon")) << "inside maps and nested records too";
    EXPECT_EQ(mover->legs["home"].steps, 2);
    EXPECT_FLOAT_EQ(copy->GetTransform().localPosition.z, 3);

    auto& unregistered = scene->Find("Outside")->CreateChild("Odd");
    // The bare Component type was not registered, so the copy has to be refused.
    unregistered.AddComponent<engine::Component>();
    const auto refused = scenes.Instantiate(unregistered, *scene->Find("List"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Failure().Object(), "Outside/Odd");
    EXPECT_NE(refused.Failure().Message().find("cannot be copied"), std::string::npos);
}

TEST_F(SceneManagerTest, ComponentsCopyThroughTheWorldWhichLogsAFailureAndMakesNothing) {
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Tile", "components": [{"type": "Mover", "count": 2}]}, {"name": "Board"}]})");
    world.SetSceneLoading(scenes);
    ASSERT_TRUE(scenes.LoadSceneAsync("Level")->succeeded);
    auto* scene = world.FindScene("Level");
    // Board is written without a position, so 3 and 4 are also the world coordinates expected
    // below.
    engine::SceneObject* copy = world.Instantiate(*scene->Find("Tile"), *scene->Find("Board"), {3, 4, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(copy->GetComponent<Mover>()->Awakened()) << "an active copy is live as soon as it is made";
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 3);
    EXPECT_FLOAT_EQ(copy->GetTransform().Position().y, 4);

    engine::LogCapture log;
    // Odd is made as a child of Board before the failing copy, so the two children counted at the
    // end are the Tile copy and Odd itself; a leftover would make three.
    auto& odd = scene->Find("Board")->CreateChild("Odd");
    odd.AddComponent<engine::Component>();
    EXPECT_EQ(world.Instantiate(odd, *scene->Find("Board")), nullptr);
    EXPECT_TRUE(log.Contains("Cannot copy Board/Odd"));
    EXPECT_EQ(scene->Find("Board")->Children().size(), 2u);
}

}  // namespace
