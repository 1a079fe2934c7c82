/*
 * Sends each log line to the most recently pushed sink, or to standard error when there is none.
 * Sinks are kept as raw pointers, so a sink must be removed before it dies, as LogCapture does in
 * its destructor.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// The log may be written from a capture thread (camera) as well as the frame
// loop, so the sink stack is guarded.
struct SinkStack {
    std::mutex mutex;
    std::vector<ILogSink*> sinks;
};

SinkStack& Sinks() {
    static SinkStack stack;
    return stack;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Plain: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& stack = Sinks();
    std::lock_guard lock(stack.mutex);
    if (stack.sinks.empty()) {
        // A string_view need not end in a null byte, so the length is passed with the text.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        return;
    }
    // Runs with the stack mutex held, so RemoveSink cannot return while a sink is still being
    // written to. The mutex is not recursive: a sink's Write must not log or change the stack.
    stack.sinks.back()->Write(LogEntry{level, std::string(text)});
}

void Log::PushSink(ILogSink& sink) {
    auto& stack = Sinks();
    std::lock_guard lock(stack.mutex);
    stack.sinks.push_back(&sink);
}

void Log::RemoveSink(ILogSink& sink) {
    auto& stack = Sinks();
    std::lock_guard lock(stack.mutex);
    // Removes the sink wherever it stands in the stack, so sinks may go in any order.
    std::erase(stack.sinks, &sink);
}

void LogCapture::Write(const LogEntry& entry) {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    std::lock_guard lock(mutex);
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& entry) { return entry.text.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
