#pragma once
// Grabs a frame on the caller's thread each time the newest one is asked for:
// deterministic, for tests on the virtual clock and for scripted runs with the
// synthetic source, which never blocks.

#include <memory>

#include "engine/ar/ICameraSource.h"
#include "engine/ar/IFrameFeed.h"

namespace engine {

class InlineFrameFeed final : public IFrameFeed {
public:
    explicit InlineFrameFeed(std::unique_ptr<ICameraSource> cameraSource) : source(std::move(cameraSource)) {}
    ~InlineFrameFeed() override { Stop(); }

    Result<void> Start() override;
    void Stop() override;
    std::shared_ptr<const CameraFrame> Newest() override;
    void SetContinuousAutoFocus(bool enabled) override;

private:
    std::unique_ptr<ICameraSource> source;
    std::shared_ptr<const CameraFrame> newest;
    bool started = false;
};

}  // namespace engine
