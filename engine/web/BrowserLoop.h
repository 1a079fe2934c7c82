#pragma once
// Hands the frame loop to the browser: one frame per animation frame, at most
// one per frame period (a faster display does not run the game faster), with
// the back button's presses fed in as the back key. With `framesByDrive`
// (the virtual clock) the browser's frames only pass the back presses on
// and the drive protocol runs the game's frames. Never returns; whatever the
// caller's stack holds stays alive for the page's lifetime.

namespace engine {

class SdlWindow;
class UiSystem;
class World;

[[noreturn]] void RunBrowserLoop(World& world, UiSystem& ui, SdlWindow& window, bool framesByDrive);

}  // namespace engine
