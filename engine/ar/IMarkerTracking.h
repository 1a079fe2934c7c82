#pragma once
// The marker-tracking engine as the rest of the program sees it: installed by
// the composition into World().Services() and stepped by the frame loop.
//
//   Initialize() / Shutdown()   start and stop; both idempotent. After a shutdown
//                               no handler is called; after a new start, markers
//                               in view report Detected again
//   SetContinuousAutoFocus(on)  passed on to the camera
//   AddHandler / RemoveHandler  tracking-state changes of one marker ID; a
//                               handler whose life ends is dropped unremoved
//   LatestFrame(), MarkersInView(), ShowsMarkerOutlines()   for the camera view
//   SetShownShape(aspect)       from the camera view: which part of a frame is on screen

#include <concepts>
#include <memory>
#include <vector>

#include "engine/ar/CameraFrame.h"
#include "engine/ar/MarkerDetection.h"
#include "engine/ar/MarkerTrackingState.h"
#include "engine/core/LifeToken.h"

namespace engine {

class IMarkerTracking {
public:
    virtual ~IMarkerTracking() = default;
    virtual bool Initialize() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsRunning() const = 0;
    virtual void SetContinuousAutoFocus(bool enabled) = 0;

    // The handler is told until it is removed or `life` expires.
    virtual void AddHandler(int markerId, ITrackingStateHandler& handler, std::weak_ptr<const void> life) = 0;
    template <class Handler>
    requires HasLife<Handler> && std::derived_from<Handler, ITrackingStateHandler>
    void AddHandler(int markerId, Handler& handler) { AddHandler(markerId, handler, handler.Life().Watch()); }
    virtual void RemoveHandler(int markerId, ITrackingStateHandler& handler) = 0;

    // Null while stopped and before the first frame.
    virtual std::shared_ptr<const CameraFrame> LatestFrame() const = 0;
    // The markers found in LatestFrame().
    virtual const std::vector<MarkerDetection>& MarkersInView() const = 0;
    // The debug setting: draw the outlines of markers in view over the camera view.
    virtual bool ShowsMarkerOutlines() const = 0;
    // The camera view shows each frame scaled to cover a screen of this shape
    // (width over height) and cropped, centred; only the part it shows is
    // searched, so a marker off the screen is not in view. Zero (the start)
    // searches whole frames.
    virtual void SetShownShape(double /*widthOverHeight*/) {}
};

}  // namespace engine
