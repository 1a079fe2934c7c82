#pragma once
// Mutes the engine log for the life of a harness whose inputs are mostly
// refused with a warning: a line per input slows the fuzzer and its log grows
// by gigabytes in a long run.
//
//   static fuzz::QuietLog quiet;   // first thing in LLVMFuzzerTestOneInput

#include "engine/core/Log.h"

namespace fuzz {

class QuietLog final : public engine::ILogSink {
public:
    QuietLog() { engine::Log::PushSink(*this); }
    ~QuietLog() override { engine::Log::RemoveSink(*this); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

    void Write(const engine::LogEntry&) override {}
};

}  // namespace fuzz
