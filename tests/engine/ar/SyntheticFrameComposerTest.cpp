#include "engine/ar/SyntheticFrameComposer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The composer keeps the noise-free picture of the last scene: whatever it was
// shown before, each frame must be what a fresh composer draws for that view,
// and a still scene must still get fresh noise every frame.
TEST(SyntheticFrameComposer, EveryFrameIsTheViewAsShownNowWithItsOwnNoise) {
    SyntheticView view;
    view.width = 160;
    view.height = 120;
    view.blurRadius = 1;
    view.noiseSigma = 4;
    SyntheticFrameComposer composer;
    const GrayImage empty = composer.Compose(view);

    SyntheticView held = view;
    held.markers = {{5, SquareQuad({80, 60}, 60, 0)}};
    SyntheticView moved = held;
    moved.markers[0].corners = SquareQuad({70, 60}, 60, 15);
    SyntheticView noisier = moved;
    noisier.noiseSeed = 2;
    for (const SyntheticView& shown : {held, moved, noisier, view}) {
        EXPECT_EQ(composer.Compose(shown).pixels, SyntheticFrameComposer{}.Compose(shown).pixels);
    }
    EXPECT_NE(composer.Compose(moved).pixels, composer.Compose(noisier).pixels);
    EXPECT_EQ(composer.Compose(view).pixels, empty.pixels);
}

}  // namespace
}  // namespace engine
