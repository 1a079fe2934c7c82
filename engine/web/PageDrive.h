#pragma once
// The drive protocol (docs/drive.md) offered to the page's scripts:
// Module.ccall('markerplay_drive', 'string', ['string'], [line]) runs one
// command line and returns its answer, between the browser's frames. Tests
// of the page tap and type this way, as the desktop tests do over standard
// input. The session must outlive the page; the last one offered answers.

namespace engine {

class DriveSession;

void OfferDriveSession(DriveSession& session);

}  // namespace engine
