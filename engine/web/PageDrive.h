#pragma once
// The drive protocol (docs/drive.md) offered to the page's scripts.
// markerplay_drive(line) runs one command line between the browser's frames
// and returns its answer; markerplay_drive_frame() counts the frames the
// world has begun, so that drive.js can spread the commands that wait over
// the browser's own frames (fetch answers and camera pictures arrive only
// between them). The session and the world must outlive the page; the last
// ones offered answer.
//
// A page opened with ?clock=virtual runs on the virtual clock, as the
// desktop's --virtual-clock: the browser's frames then run no game frame,
// only the drive protocol does, each one a frame period of the world's
// clock (markerplay_drive_virtual_clock() tells drive.js so), and minutes of
// a game's clock pass in seconds.

namespace engine {

class DriveSession;
class World;

// Whether the page's address asks for the virtual clock.
bool PageAsksForVirtualClock();

void OfferDriveSession(DriveSession& session, const World& world, bool virtualClock);

}  // namespace engine
