#pragma once
// The drive protocol (docs/drive.md) offered to the page's scripts.
// markerplay_drive(line) runs one command line between the browser's frames
// and returns its answer; markerplay_drive_frame() counts the frames the
// world has begun, so that drive.js can spread the commands that wait over
// the browser's own frames (fetch answers and camera pictures arrive only
// between them). The session and the world must outlive the page; the last
// ones offered answer.

namespace engine {

class DriveSession;
class World;

void OfferDriveSession(DriveSession& session, const World& world);

}  // namespace engine
