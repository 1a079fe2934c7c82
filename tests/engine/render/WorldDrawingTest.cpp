/*
 * Draws whole scenes into an offscreen picture and judges single pixels of it: the order of
 * cameras and canvases, layer masks, the shading and tilt of a box, and a live camera picture
 * behind the interface. A test loads its objects, Shot steps the world one frame and renders it,
 * and At reads the result by canvas point. Changes made to components therefore show in the next
 * Shot. One test also compares the picture with a stored reference.
 */
#include <cstdlib>

#include "engine/ar/ARCamera.h"
#include "engine/ar/MarkerTrackingSetup.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/OffscreenView.h"
#include "engine/front/SdlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/PictureMatching.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct WorldDrawing : test::RenderFixture {
    // Declared before the view, so it is destroyed after the view that was created with it.
    std::unique_ptr<TtfFont> font = TtfFont::OpenSystemFont();
    std::unique_ptr<OffscreenView> view;

    // The view and the screen size have to agree, as At relies on both being half of the 1080 x
    // 1920 canvas.
    void SetUp() override {
        ASSERT_TRUE(font) << "install fonts-dejavu-core";
        view = OffscreenView::Create(540, 960, *font);
        ASSERT_TRUE(view);
        ui.SetScreenSize({540, 960});
    }
    // The frame is stepped before rendering, so what a test changed since the last shot is taken
    // in.
    Texture Shot() {
        h.Frame();
        return view->Render(ui);
    }
    // The pixel of the shot under a canvas point.
    static Rgba8 At(const Texture& shot, Vector2 canvas) {
        // The canvas is twice the size of the view: canvas point (540, 1900) reads pixel (270,
        // 950).
        return shot.GetPixel(static_cast<int>(canvas.x / 2), static_cast<int>(canvas.y / 2));
    }
    void WriteChecker(const std::string& file) {
        Texture checker(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Integer division makes four squares of 4 x 4 pixels. At (5, 1) the sum is 1 + 0,
                // which is odd and light; the top left square sums to 0 and is dark.
                checker.SetPixel(x, y, (x / 4 + y / 4) % 2 ? Rgba8{250, 220, 40, 255} : Rgba8{30, 30, 30, 255});
            }
        }
        ASSERT_TRUE(SavePng(checker, content / file));
    }
};

// A depth-0 camera fills the view and draws its canvas (a top band); a
// depth-2 camera that clears nothing draws a tilted box and a sprite over it;
// a canvas over everything draws a bottom bar.
constexpr const char* LayeredScene = R"(
    {"name": "BackCamera", "components": [
        {"type": "Transform", "localPosition": [0, 0, -10]},
        {"type": "Camera", "depth": 0, "backgroundColor": [0.1, 0.15, 0.3, 1], "cullingMask": 1}]},
    {"name": "Background", "components": [{"type": "Canvas", "camera": "BackCamera"}],
     "children": [{"name": "Band", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "sizeDelta": [0, 700]},
        {"type": "Image", "color": [0.4, 0.7, 0.4, 1]}]}]},
    {"name": "GameCamera", "components": [
        {"type": "Transform", "localPosition": [0, 0, -10]},
        {"type": "Camera", "depth": 2, "clearFlags": "nothing", "cullingMask": 256, "isMain": true}]},
    {"name": "Box", "layer": 8, "components": [
        {"type": "Transform", "localPosition": [0, 2.5, 0], "localRotation": [-30, 20, 0]},
        {"type": "MeshRenderer", "size": [2, 2, 2], "front": {"color": [0.9, 0.2, 0.2, 1]},
         "sides": {"color": [0.2, 0.8, 0.3, 1]}, "caps": {"color": [0.3, 0.4, 0.95, 1]}}]},
    {"name": "Hidden", "layer": 3, "components": [
        {"type": "Transform", "localPosition": [0, -1, 0]},
        {"type": "MeshRenderer", "size": [3, 3, 3]}]},
    {"name": "Label", "layer": 8, "components": [
        {"type": "Transform", "localPosition": [0, -2, 0]},
        {"type": "SpriteRenderer", "sprite": "sprites/checker.png", "size": [2, 2]}]},
    {"name": "Overlay", "components": [{"type": "Canvas"}],
     "children": [{"name": "Bar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 100]},
        {"type": "Image", "color": [0.95, 0.95, 0.95, 1]}]}]}
)";

TEST_F(WorldDrawing, CamerasDrawByDepthWithTheirCanvasesUnderTheOverlay) {
    WriteChecker("sprites/checker.png");
    ASSERT_EQ(Load("Layered", LayeredScene), "");
    const Texture shot = Shot();

    const fs::path reference = fs::path(MARKERPLAY_SOURCE_DIR) / "tests/engine/render/data/Layered.png";
    // In update mode the new shot replaces the reference before it is loaded, so the comparison
    // runs against the shot itself and just the pixel checks below can still object.
    if (const char* update = std::getenv("MARKERPLAY_UPDATE_REFERENCES"); update && *update == '1') {
        ASSERT_TRUE(SavePng(shot, reference));
    }
    const auto expected = LoadPng(reference);
    ASSERT_TRUE(expected) << "missing " << reference << " (MARKERPLAY_UPDATE_REFERENCES=1 writes it)";
    const double matching = fixtures::MatchingShare(shot, *expected, 8);
    // Kept in the build folder for a look at what changed.
    const fs::path actual = fs::path(MARKERPLAY_BINARY_DIR) / "tests/engine/render/Layered-actual.png";
    if (matching < 0.995) SavePng(shot, actual);
    // An EXPECT lets the test go on after a mismatch, so the checks below can tell which drawing
    // rule broke.
    EXPECT_GE(matching, 0.995) << "differs from " << reference << "; this drawing: " << actual;

    // What the picture must show, whatever the reference holds.
    const Rgba8 background = At(shot, {100, 1000});
    // The colour is 0.1, 0.15 and 0.3 of 255, rounded. Canvas y 1000 lies below the band, which
    // ends at 700, so the camera's own fill shows there.
    EXPECT_EQ(background, (Rgba8{26, 38, 77, 255})) << "the back camera's colour";
    EXPECT_EQ(At(shot, {100, 300}), (Rgba8{102, 179, 102, 255})) << "its canvas";
    // Ten world units span 1920 canvas units, 192 each, so the box's centre at 2.5 up is at y 960
    // - 480 = 480, within the green band it must cover.
    const Rgba8 box = At(shot, {540, 960 - 2.5F * 192});
    EXPECT_GT(box.r, 2 * box.g) << "the box's red front is over the back canvas";
    // Unshaded, a red of 0.9 would be drawn as 230.
    EXPECT_LT(box.r, 230) << "and shaded";
    // The sprite is centred at (540, 1344) and reaches 192 units each way, so 150 up and 150 to
    // either side falls in its upper two squares.
    EXPECT_EQ(At(shot, {540 - 150, 960 + 2 * 192 - 150}), (Rgba8{30, 30, 30, 255})) << "the sprite's dark square";
    EXPECT_EQ(At(shot, {540 + 150, 960 + 2 * 192 - 150}), (Rgba8{250, 220, 40, 255})) << "and its light one";
    EXPECT_EQ(At(shot, {540, 1900}), (Rgba8{242, 242, 242, 255})) << "the overlay is on top";
    // Hidden is on layer 3, while the masks 1 and 256 let through layers 0 and 8. The point (290,
    // 1152) is inside where Hidden would be drawn and left of the sprite, whose edge is at 348.
    EXPECT_EQ(At(shot, {540 - 250, 960 + 192}), background) << "a layer off the game camera's mask";

    // Tilting the box the other way shows its bottom instead of its top.
    auto faces = [&] {
        // Both points lie near the ends of the box, 180 above and 210 below its centre at y 480,
        // where the tilt decides which face shows. The band behind has equal red and blue, so a
        // point that missed the box would fail the comparisons below.
        const Texture again = Shot();
        return std::make_pair(At(again, {540, 300}), At(again, {540, 690}));
    };
    const auto [aboveTilted, belowTilted] = faces();
    Find("Box").GetTransform().SetEulerAngles({30, 20, 0});
    const auto [aboveFlipped, belowFlipped] = faces();
    EXPECT_GT(aboveTilted.b, aboveTilted.r) << "the blue top shows above the front";
    EXPECT_GT(belowTilted.r, belowTilted.b) << "the red front, no bottom face";
    EXPECT_GT(aboveFlipped.r, aboveFlipped.b) << "tilted back, the front is higher";
    EXPECT_GT(belowFlipped.b, belowFlipped.r) << "and the bottom shows below it";
}

TEST_F(WorldDrawing, ACanvasOutlivingItsCameraIsDrawnOverEverything) {
    WriteChecker("sprites/checker.png");
    ASSERT_EQ(Load("Layered", LayeredScene), "");
    Find("BackCamera").GetComponent<Camera>()->SetEnabled(false);
    // The game camera clears nothing, so with the back camera off nothing paints this point and it
    // stays black.
    EXPECT_EQ(At(Shot(), {100, 300}), (Rgba8{0, 0, 0, 255})) << "an off camera draws neither its colour nor its canvas";
    h.world.Destroy(Find("BackCamera"));
    const Texture shot = Shot();
    EXPECT_EQ(At(shot, {100, 300}), (Rgba8{102, 179, 102, 255}));
    // The band reaches down to y 700 and so hides the box's centre at 480, which it lay under
    // while its camera existed.
    EXPECT_EQ(At(shot, {540, 960 - 2.5F * 192}), (Rgba8{102, 179, 102, 255})) << "now over the game camera's box";
}

TEST_F(WorldDrawing, ADepthChangeReordersTheCamerasInTheNextFrame) {
    ASSERT_EQ(Load("Two", R"(
        {"name": "Red", "components": [{"type": "Camera", "depth": 1, "backgroundColor": [1, 0, 0, 1]}]},
        {"name": "Blue", "components": [{"type": "Camera", "depth": 0, "backgroundColor": [0, 0, 1, 1]}]})"), "");
    // Both cameras fill the whole view, so the colour seen is that of the one drawn last, the one
    // with the higher depth.
    EXPECT_EQ(At(Shot(), {540, 960}), (Rgba8{255, 0, 0, 255}));
    // The depth is a plain field with no setter to announce the change, so the order has to follow
    // its current value when the frame is built.
    Find("Blue").GetComponent<Camera>()->depth = 2;
    EXPECT_EQ(At(Shot(), {540, 960}), (Rgba8{0, 0, 255, 255}));
    Find("Blue").GetComponent<Camera>()->SetEnabled(false);
    EXPECT_EQ(At(Shot(), {540, 960}), (Rgba8{255, 0, 0, 255}));
}

TEST_F(WorldDrawing, TheCameraPictureCoversTheViewBehindEveryCanvasAndIsUploadedOncePerFrame) {
    ARSettings settings;
    settings.camera = "synthetic@640x480";
    auto created = CreateMarkerTracking(settings);
    ASSERT_TRUE(created) << created.Failure().Text();
    MarkerTracking tracking = std::move(created).Value();
    InstallMarkerTracking(h.world, *tracking.engine);
    // Has to come before Load, which can build an ARCamera just when the registry knows that type.
    RegisterARComponents(registry);
    ASSERT_EQ(Load("Ar", R"(
        {"name": "View", "components": [{"type": "ARCamera"}]},
        {"name": "Panel", "components": [{"type": "Canvas"}], "children": [{"name": "Top", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200]},
            {"type": "Image", "color": [1, 1, 1, 1]}]}]})"), "");
    tracking.synthetic->SetMarkers({{3, SquareQuad({320, 240}, 200, 0)}});
    ASSERT_TRUE(tracking.engine->Initialize());
    auto* camera = Find("View").GetComponent<ARCamera>();

    // The engine is already running here, so a black view shows that the picture waits for the
    // component to be enabled.
    h.Frames(3, 1.0 / 30);
    const Texture off = Shot();
    EXPECT_EQ(At(off, {540, 960}), (Rgba8{0, 0, 0, 255})) << "nothing while the camera is disabled";

    camera->SetEnabled(true);
    // A picture may take some frames to arrive. The limit of 10 turns one that never comes into a
    // failed assertion instead of an endless loop.
    for (int i = 0; i < 10 && camera->BackgroundVersion() == 0; ++i) h.Frame(1.0 / 30);
    ASSERT_GT(camera->BackgroundVersion(), 0U);
    // Rendered without Shot, which would step another frame and might bring a newer picture than
    // the one read from Background() below.
    const Texture shot = view->Render(ui);
    EXPECT_EQ(At(shot, {20, 100}), (Rgba8{255, 255, 255, 255})) << "the canvas is over the picture";
    // The 4:3 picture covers the 9:16 canvas: 1920 high, centred, its sides cut off.
    const float scale = 1920.0F / 480.0F;
    int matching = 0;
    int samples = 0;
    // At scale 4 the 1080 wide canvas shows source columns 185 to 455, so columns 200 to 438 are
    // in view. Row 250 is drawn near y 1002, well below the white panel's 200.
    for (int y = 250; y < 480; y += 23) {
        for (int x = 200; x < 440; x += 17) {
            const Rgba8 source = camera->Background().GetPixel(x, y);
            // The added half aims at the middle of a source pixel: x 200 gives 540 + (200.5 - 320)
            // * 4 = 62.
            const Rgba8 drawn = At(shot, {540 + (static_cast<float>(x) + 0.5F - 320) * scale,
                                          960 + (static_cast<float>(y) + 0.5F - 240) * scale});
            ++samples;
            matching += std::abs(source.r - drawn.r) <= 8 && std::abs(source.g - drawn.g) <= 8;
        }
    }
    // The grid has 15 columns and 10 rows, so 135 of 150 samples must match.
    EXPECT_GE(matching, samples * 9 / 10) << "the camera picture, scaled to cover, shows behind the canvas";

    // A renderer that does not write the target's pixels itself is sent the
    // picture, once while it stays the same.
    auto target = OffscreenTarget::Create(540, 960);
    ASSERT_TRUE(target);
    SdlRenderer uploading(target->Renderer(), *font);
    DrawList list;
    RenderSystem::DescribeFrame(ui, list);
    // The list is described once and drawn twice with no frame between, so both draws carry the
    // same picture. A count of 0 would mean it was never sent, and 2 that it was sent again.
    uploading.Draw(list, ui.Fit());
    uploading.Draw(list, ui.Fit());
    EXPECT_EQ(uploading.PictureUploads(), 1U) << "an unchanged picture is not sent again";
    tracking.engine->Shutdown();
}

}  // namespace
}  // namespace engine
