/*
 * Judges the screen by drawing it and comparing pixels. CameraShare compares the full screen with
 * the camera picture alone, under two opposite pictures, and counts the pixels that follow both.
 * MeasureCameraShowing then draws the screen with and without its texts, over black and over
 * white, to find the glyph pixels and the contrast behind them. These steps change the stage's
 * camera picture and the labels' colours as they go, so their order matters: colours are put back
 * before the next picture, and the pattern is shown last.
 */
#include "tools/screens/CameraShowing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/TextLabel.h"

namespace tools::screens {
namespace {

// The frame as it would be drawn with nothing over the camera picture.
engine::Texture PictureAlone(InterfaceStage& stage, const ShotSize& size) {
    auto target = engine::OffscreenTarget::Create(size.width, size.height);
    if (!target) throw std::runtime_error("no offscreen renderer");
    engine::SdlRenderer renderer(target->Renderer(), stage.Font(), &target->Surface());
    engine::DrawList frame;
    engine::RenderSystem::DescribeFrame(stage.Ui(), frame);
    engine::DrawList pictures;
    for (const engine::DrawCommand& command : frame.Commands()) {
        // Keeps the picture commands in their order and drops every other kind, so nothing else
        // can cover the camera picture.
        if (const auto* picture = std::get_if<engine::DrawPicture>(&command)) pictures.Add(*picture);
    }
    const engine::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    // The same canvas fit as for the texts below, worked out from the same screen size; a
    // different one would shift the pictures and make clear pixels look covered.
    renderer.Draw(pictures, engine::CanvasFit::For(stage.Ui().CanvasSize(), screen));
    return target->ReadPixels();
}

// The limit itself still counts as near: with ShowingLevels at 8, channel values 100 and 108 match
// and 100 and 109 do not. Alpha is not compared.
bool Near(engine::Rgba8 a, engine::Rgba8 b) {
    return std::abs(a.r - b.r) <= ShowingLevels && std::abs(a.g - b.g) <= ShowingLevels &&
           std::abs(a.b - b.b) <= ShowingLevels;
}

// WCAG relative luminance of an sRGB colour with channels from 0 to 1: each channel is made linear
// before weighting. Black gives 0 and white 1.
double Luminance(double r, double g, double b) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// The lighter of the two goes on top, so the order of the colours does not matter: equal colours
// give 1, black and white 1.05 / 0.05 = 21. The text's channels already run from 0 to 1, while the
// pixel's need dividing by 255.
double Contrast(const engine::Color& text, engine::Rgba8 behind) {
    const double a = Luminance(text.r, text.g, text.b);
    const double b = Luminance(behind.r / 255.0, behind.g / 255.0, behind.b / 255.0);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct ShownText {
    // Borrowed from the stage's tree, and written through when the text is hidden and shown again.
    engine::TextLabel* label;
    engine::Rect area;  // screen pixels
    // The colour as found, from which the label is restored after its alpha was set to 0.
    engine::Color colour;
};

std::vector<ShownText> ShownTexts(InterfaceStage& stage, const ShotSize& size) {
    std::vector<ShownText> texts;
    const engine::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    const engine::CanvasFit fit = engine::CanvasFit::For(stage.Ui().CanvasSize(), screen);
    for (const engine::UiNode& node : stage.Ui().Tree().Nodes()) {
        auto* label = dynamic_cast<engine::TextLabel*>(node.graphic);
        // A node without a graphic, or with one of another kind, gives null from the cast. Texts
        // that are as good as transparent are left out, as they have no glyphs to read.
        if (label == nullptr || !label->Enabled() || node.alpha < 0.01F || label->color.a < 0.01F) continue;
        if (label->PlainText().empty()) continue;
        texts.push_back({label, fit.CanvasToScreen(node.area), label->color});
    }
    return texts;
}

double CameraShare(InterfaceStage& stage, const ShotSize& size) {
    // Each pixel starts as showing, and either picture can clear it for good. One picture is not
    // enough: a panel may happen to match the pattern at some point, but it cannot also be within
    // 8 levels of the negative there. Stored row by row, so on a screen 100 wide pixel (3, 2) is
    // entry 203.
    std::vector<char> showing(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height), 1);
    for (const CameraPicture picture : {CameraPicture::Pattern, CameraPicture::Negative}) {
        stage.ShowCamera(picture);
        const engine::Texture drawn = stage.Shot(size);
        const engine::Texture alone = PictureAlone(stage, size);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                if (!Near(drawn.GetPixel(x, y), alone.GetPixel(x, y)))
                    showing[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) +
                            static_cast<std::size_t>(x)] = 0;
            }
        }
    }
    return static_cast<double>(std::count(showing.begin(), showing.end(), 1)) / static_cast<double>(showing.size());
}

}  // namespace

CameraShowing MeasureCameraShowing(InterfaceStage& stage, const ShotSize& size) {
    CameraShowing result;
    result.share = CameraShare(stage, size);
    // Stays infinite, with leastReadable empty, when no glyph pixel is found, so a screen without
    // text passes any lower limit.
    result.leastContrast = std::numeric_limits<double>::infinity();
    const std::vector<ShownText> texts = ShownTexts(stage, size);
    for (const CameraPicture picture : {CameraPicture::Black, CameraPicture::White}) {
        stage.ShowCamera(picture);
        const engine::Texture drawn = stage.Shot(size);
        // All texts are hidden at once, so a neighbour's glyphs are not taken for background.
        // Setting only the alpha leaves the labels enabled and in place.
        for (const ShownText& text : texts) text.label->color.a = 0;
        const engine::Texture behind = stage.Shot(size);
        // Must come before the next round, whose first shot needs the texts visible again.
        for (const ShownText& text : texts) text.label->color = text.colour;
        for (const ShownText& text : texts) {
            // The area is widened to whole pixels and cut to the screen: x 10.4 with width 20
            // covers columns 10 to 30. A text wholly off the screen gives an empty range.
            const int x0 = std::max(0, static_cast<int>(text.area.x));
            const int y0 = std::max(0, static_cast<int>(text.area.y));
            const int x1 = std::min(size.width, static_cast<int>(std::ceil(text.area.x + text.area.width)));
            const int y1 = std::min(size.height, static_cast<int>(std::ceil(text.area.y + text.area.height)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (drawn.GetPixel(x, y) == behind.GetPixel(x, y)) continue;  // no glyph here
                    const double contrast = Contrast(text.colour, behind.GetPixel(x, y));
                    // Strictly less, so among equal contrasts the first one met keeps its path.
                    if (contrast < result.leastContrast) {
                        result.leastContrast = contrast;
                        result.leastReadable = text.label->Object().Path();
                    }
                }
            }
        }
    }
    stage.ShowCamera(CameraPicture::Pattern);
    return result;
}

}  // namespace tools::screens
