#pragma once
// Structured log lines: one JSON object per line on a stream (stderr by
// default), safe to call from every thread. A line is formatted by its caller
// and queued; one thread of the logger's own writes the queue out, so a slow
// or stalled reader of the stream never holds up a request. That thread
// lets lines gather for a few milliseconds before each write, so a busy log
// costs one wake-up and one write per batch, not per line. When the queue
// is full, lines are dropped and counted, and the count is logged once room
// returns. Callers pass only what may be read by an operator: never
// passwords, tokens, keys or database URLs.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

// One answered request, as the access log gives it.
struct RequestLine {
    std::string_view requestId;
    std::string_view method;
    std::string_view path;
    std::string_view route;
    int status = 0;
    double durationMs = 0;
};

class Logger {
public:
    explicit Logger(std::ostream& out, std::size_t queuedLines = 1 << 16);
    // Close() unless it was called.
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Info(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void Warning(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void Error(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    // An access-log line, formatted without building a JSON value: it is
    // written once per request.
    void Request(const RequestLine& line);

    // Returns once every line queued before the call is written.
    void Flush();
    // Writes out what is queued and stops the writer, waiting a moment at
    // most: a stream nobody reads must not keep the process from ending.
    // False when the writer is still stuck; it then stays behind with the
    // queue, so `out` must outlive it, as the standard streams do (a file or
    // a string stream never blocks for long). Lines logged later are dropped.
    bool Close();
    std::uint64_t Dropped() const { return queue->dropped.load(); }

private:
    // What the writer thread shares with the callers; it may outlive the logger.
    struct Queue {
        Queue(std::ostream& out, std::size_t capacity) : out(out), capacity(capacity) {}
        std::ostream& out;
        const std::size_t capacity;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable written;
        std::vector<std::string> lines;
        std::uint64_t queuedCount = 0;   // lines ever queued
        std::uint64_t writtenCount = 0;  // of those, lines written
        int flushing = 0;                // callers of Flush() waiting
        bool stopping = false;
        bool finished = false;
        std::atomic<std::uint64_t> dropped{0};
    };
    void Write(std::string_view level, std::string_view event, nlohmann::json fields);
    void Enqueue(std::string line);
    static void WriteLoop(Queue& queue);

    std::shared_ptr<Queue> queue;
    std::thread writer;
    bool closed = false;
    bool closedCleanly = false;
};

}  // namespace server
