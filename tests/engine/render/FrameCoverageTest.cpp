// What of a frame the player sees, judged from the frame's own draw order
// and the opacity of what is drawn over each object.

#include "engine/render/FrameCoverage.h"

#include "engine/render/Camera.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

struct Coverage : test::RenderFixture {
    Coverage() {
        Texture solid(4, 4, {200, 120, 40, 255});
        EXPECT_TRUE(SavePng(solid, content / "sprites/solid.png"));
        // Opaque only in its left half, as a rounded frame is only inside its corners.
        Texture half(4, 4, {0, 0, 0, 0});
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 2; ++x) half.SetPixel(x, y, {250, 250, 250, 255});
        }
        EXPECT_TRUE(SavePng(half, content / "sprites/half.png"));
    }

    // The frame as the front ends draw it, sampled every 8 canvas units.
    FrameCoverage Frame() {
        h.Frame();
        DrawList list;
        render.BuildFrame(list);
        return FrameCoverage(list, render.CanvasSize());
    }
    float SeenWorld(const FrameCoverage& frame, const std::string& path) {
        SceneObject& object = Find(path);
        const auto rect = render.CanvasRect(object, *render.MainCamera());
        EXPECT_TRUE(rect) << path << " draws nothing";
        return rect ? frame.Seen(object, *rect) : -1;
    }
    float SeenUi(const FrameCoverage& frame, const std::string& path) {
        SceneObject& object = Find(path);
        const UiNode* node = ui.Tree().Find(object);
        EXPECT_NE(node, nullptr) << path << " is not laid out";
        return node != nullptr ? frame.Seen(object, node->area.Intersection(node->clip)) : -1;
    }
};

constexpr const char* Beneath = R"({"type": "Canvas", "overrideSorting": true, "camera": "UI/BackCamera"},)";
constexpr const char* Opaque = R"({"type": "Image", "color": [0.08, 0.1, 0.17, 1]})";

// A game camera over a package at `height` (world units; 192 canvas units
// each), and the interface's canvas over everything with a backdrop, a dim
// over its bottom quarter and a score panel along its bottom edge.
std::string Game(const std::string& backdropCanvas, const std::string& backdropImage, const std::string& dimAlpha,
                 float height = 0) {
    return R"(
    {"name": "GameCamera", "components": [
        {"type": "Transform", "localPosition": [0, 0, -10]},
        {"type": "Camera", "clearFlags": "nothing", "isMain": true}]},
    {"name": "Package", "components": [
        {"type": "Transform", "localPosition": [0, )" +
           std::to_string(height) + R"(, 0]},
        {"type": "SpriteRenderer", "sprite": "sprites/solid.png", "size": [2, 2]}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "BackCamera", "components": [
            {"type": "Camera", "depth": -1, "cullingMask": 0, "clearFlags": "nothing"}]},
        {"name": "Backdrop", "components": [)" +
           backdropCanvas + R"(
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            )" +
           backdropImage + R"(]},
        {"name": "Dim", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0.75], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": [0, 0, 0, )" +
           dimAlpha + R"(]}]},
        {"name": "Score", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
             "sizeDelta": [0, 100]},
            {"type": "Image", "color": [1, 1, 1, 1]}],
         "children": [{"name": "Icon", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "sprite": "sprites/solid.png"}]}]}]}
    )";
}

TEST_F(Coverage, AWorldUnderAnOpaqueCanvasIsNotSeen) {
    ASSERT_EQ(Load("Covered", Game("", Opaque, "1")), "");
    const FrameCoverage frame = Frame();
    EXPECT_EQ(SeenWorld(frame, "Package"), 0.0F) << "the backdrop is drawn over the game's world";
    EXPECT_FLOAT_EQ(SeenUi(frame, "UI/Backdrop"), 0.75F) << "all but what the dim covers";
}

TEST_F(Coverage, AWorldOverABackdropInALowerCamerasPassIsSeenUnderThePanels) {
    ASSERT_EQ(Load("Beneath", Game(Beneath, Opaque, "1")), "");
    const FrameCoverage frame = Frame();
    EXPECT_EQ(SeenWorld(frame, "Package"), 1.0F);
    const float backdrop = SeenUi(frame, "UI/Backdrop");
    EXPECT_GT(backdrop, 0.5F);
    EXPECT_LT(backdrop, 0.75F) << "the package covers part of the backdrop";
    EXPECT_EQ(SeenUi(frame, "UI/Score"), 1.0F) << "its own icon does not hide a panel";
    EXPECT_EQ(SeenUi(frame, "UI/Score/Icon"), 1.0F);
    // Still drawn by the interface's canvas, the backdrop never takes the pointer over the panels.
    EXPECT_EQ(ui.Tree().HitTest({540, 1900})->object, &Find("UI/Score/Icon"));
    EXPECT_EQ(frame.Seen(Find("Package"), {540, 960, 0, 0}), 1.0F) << "judged at its one point";
    EXPECT_EQ(frame.Seen(Find("UI/Backdrop"), {540, 960, 0, 0}), 0.0F) << "under the package";
    EXPECT_EQ(frame.Seen(Find("Package"), {-500, -500, 100, 100}), 0.0F) << "outside the canvas";
}

TEST_F(Coverage, WhatIsDrawnOverCoversOnlyWhereItIsAtLeastHalfOpaque) {
    ASSERT_EQ(Load("Dimmed", Game("", R"({"type": "Image", "color": [0, 0, 0, 0.4]})", "0.4", -3)), "");
    EXPECT_EQ(SeenWorld(Frame(), "Package"), 1.0F) << "a 40 % dim over a 40 % backdrop leaves it seen";
}

TEST_F(Coverage, ATransparentPartOfAPictureDrawnOverCoversNothing) {
    ASSERT_EQ(Load("Framed", Game("", R"({"type": "Image", "sprite": "sprites/half.png"})", "0")), "");
    EXPECT_NEAR(SeenWorld(Frame(), "Package"), 0.5F, 0.05F) << "the picture is opaque in its left half only";
}

}  // namespace
}  // namespace engine
