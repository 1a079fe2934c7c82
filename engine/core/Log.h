#pragma once
// The platform log: one process-wide sink that every layer writes to.
//
//   Log::Plain(text)     ordinary information
//   Log::Warning(text)   something degraded but the app goes on
//   Log::Error(text)     something failed
//   LogCapture           collects every line while it lives (tests)
//
// Secrets never reach this log: callers write what happened, never a token or
// password.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Plain, Warning, Error };

struct LogEntry {
    LogLevel level = LogLevel::Plain;
    std::string text;
};

class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Plain(std::string_view text) { Write(LogLevel::Plain, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Sinks stack: the newest one receives the lines until it is removed. The
    // default sink (standard error) is used when the stack is empty.
    static void PushSink(ILogSink& sink);
    static void RemoveSink(ILogSink& sink);
};

// Collects the log while it lives; lines still reach nothing else.
class LogCapture final : public ILogSink {
public:
    LogCapture() { Log::PushSink(*this); }
    ~LogCapture() override { Log::RemoveSink(*this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;
    std::vector<LogEntry> Entries() const;
    // Whether any line of the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    // Whether any line of any level contains the text.
    bool Contains(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

}  // namespace engine
