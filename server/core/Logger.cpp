/*
 * Formats each event as a line of JSON on the calling thread and hands it to a writer thread
 * through a bounded queue. Write builds a JSON value for general events, Request appends the text
 * directly, and both end in Enqueue, which drops the line rather than wait. WriteLoop takes the
 * whole queue at once, writes it outside the lock and then reports progress, which Flush and Close
 * wait for. The queue's mutex guards its lines, counters and flags; the dropped count is atomic
 * because it is also read without the lock.
 */
#include "server/core/Logger.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace server {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool NeedsEscape(unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c >= 0x80; }

// A JSON string of the client's text: quotes, backslashes and control
// characters escaped, and any byte outside ASCII shown as U+FFFD, so a
// hostile path can neither break the line nor smuggle invalid UTF-8 in.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    // Start of the run not yet copied: ordinary characters are appended in one piece when an
    // escape or the end of the text is reached.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            // One replacement for each byte, not each character: a two-byte UTF-8 letter shows up
            // as two of them.
            out += "\\ufffd";
        }
    }
    out.append(text, plain);
    out += '"';
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
    // Room for the longest 64-bit integer, 20 characters with its sign, so to_chars cannot run out
    // of space.
    char text[24];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    out.append(text, end);
}

// Milliseconds with three decimals, from whole microseconds: printf's
// floating-point path is a good part of a line's cost.
void AppendMilliseconds(std::string& out, double ms) {
    // Rounding comes before the split so that a carry reaches the whole part: 1.9996 ms becomes
    // 2000 us and prints as 2.000, while 12.0456 ms becomes 12046 us and prints as 12.046.
    // Negative durations print as 0.000.
    const auto us = static_cast<std::int64_t>(std::llround(std::max(0.0, ms) * 1000.0));
    AppendNumber(out, us / 1000);
    const auto fraction = static_cast<int>(us % 1000);
    out += '.';
    out += static_cast<char>('0' + fraction / 100);
    out += static_cast<char>('0' + fraction / 10 % 10);
    out += static_cast<char>('0' + fraction % 10);
}

// Long enough to gather a busy log's lines into one write, short enough
// that whoever reads the log sees a line at once for practical purposes.
constexpr auto Linger = std::chrono::milliseconds(10);

// How long Close() waits for the writer before leaving it behind.
constexpr auto LongestFinalWait = std::chrono::seconds(2);

}  // namespace

// The thread captures its own shared_ptr, so the queue stays alive even if the logger goes first.
// The queue member must stay declared before the writer, since members are initialised in that
// order. A capacity of 0 is raised to 1, or no line could ever be queued.
Logger::Logger(std::ostream& out, std::size_t queuedLines)
    : queue(std::make_shared<Queue>(out, std::max<std::size_t>(1, queuedLines))),
      writer([shared = queue] { WriteLoop(*shared); }) {}

Logger::~Logger() { Close(); }

bool Logger::Close() {
    // A second call, such as the destructor's after an explicit Close(), returns the first result;
    // the thread must not be joined or detached twice.
    if (closed) return closedCleanly;
    closed = true;
    std::unique_lock lock(queue->mutex);
    queue->stopping = true;
    queue->wake.notify_one();
    // Waiting releases the mutex, which the writer needs in order to drain the queue and set
    // finished.
    closedCleanly = queue->written.wait_for(lock, LongestFinalWait, [this] { return queue->finished; });
    lock.unlock();
    if (closedCleanly) {
        writer.join();
    } else {
        // Joining a writer stuck in a write would block here, and destroying a joinable
        // std::thread would terminate the process.
        writer.detach();
    }
    return closedCleanly;
}

void Logger::Info(std::string_view event, nlohmann::json fields) { Write("info", event, std::move(fields)); }
void Logger::Warning(std::string_view event, nlohmann::json fields) { Write("warning", event, std::move(fields)); }
void Logger::Error(std::string_view event, nlohmann::json fields) { Write("error", event, std::move(fields)); }

// The ordered JSON type keeps ts, level and event at the front of the line. A field with one of
// those names replaces the value set here, and fields that are not an object are ignored.
void Logger::Write(std::string_view level, std::string_view event, nlohmann::json fields) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["ts"] = NowMs();
    line["level"] = level;
    line["event"] = event;
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    // Replacing invalid UTF-8 keeps a hostile login name from breaking the log.
    Enqueue(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void Logger::Request(const RequestLine& request) {
    std::string line;
    line.reserve(192 + request.path.size());
    line += R"({"ts":)";
    AppendNumber(line, NowMs());
    line += R"(,"level":"info","event":"request","requestId":)";
    AppendQuoted(line, request.requestId);
    line += R"(,"method":)";
    AppendQuoted(line, request.method);
    line += R"(,"path":)";
    AppendQuoted(line, request.path);
    line += R"(,"route":)";
    AppendQuoted(line, request.route);
    line += R"(,"status":)";
    AppendNumber(line, request.status);
    line += R"(,"durationMs":)";
    AppendMilliseconds(line, request.durationMs);
    line += '}';
    Enqueue(std::move(line));
}

void Logger::Enqueue(std::string line) {
    bool wake = false;
    {
        std::lock_guard lock(queue->mutex);
        if (queue->lines.size() >= queue->capacity || queue->stopping) {
            ++queue->dropped;
            return;
        }
        queue->lines.push_back(std::move(line));
        ++queue->queuedCount;
        // The writer sleeps on an empty queue, and lingers on a part-full one
        // until half of it is used.
        wake = queue->lines.size() == 1 || queue->lines.size() == queue->capacity / 2;
    }
    if (wake) queue->wake.notify_one();
}

void Logger::Flush() {
    std::unique_lock lock(queue->mutex);
    // Fixed under the lock, so lines queued by other threads during the wait do not prolong it.
    // The flushing count cuts the writer's linger short.
    const auto target = queue->queuedCount;
    ++queue->flushing;
    queue->wake.notify_one();
    queue->written.wait(lock, [&] { return queue->writtenCount >= target; });
    --queue->flushing;
}

void Logger::WriteLoop(Queue& queue) {
    std::vector<std::string> batch;
    std::uint64_t reportedDrops = 0;
    for (;;) {
        {
            std::unique_lock lock(queue.mutex);
            // Counts the batch written by the previous round, after its stream flush, so Flush()
            // cannot return early. The first round adds 0.
            queue.writtenCount += batch.size();
            batch.clear();
            // Stopping alone does not end the loop: lines still queued are written in another
            // round first.
            if (queue.lines.empty() && queue.stopping) {
                queue.finished = true;
                queue.written.notify_all();
                return;
            }
            queue.written.notify_all();
            // The first wait has no time limit and ends with a line or a stop; the second then
            // gives more lines up to Linger to arrive.
            queue.wake.wait(lock, [&] { return queue.stopping || !queue.lines.empty(); });
            queue.wake.wait_for(lock, Linger, [&] {
                return queue.stopping || queue.flushing > 0 || queue.lines.size() >= queue.capacity / 2;
            });
            // Swapping keeps the lock brief and gives callers the emptied vector, whose storage
            // can be reused.
            batch.swap(queue.lines);
        }
        std::string text;
        std::size_t size = 0;
        for (const auto& line : batch) size += line.size() + 1;
        text.reserve(size);
        for (const auto& line : batch) {
            text += line;
            text += '\n';
        }
        queue.out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // The total runs from the logger's start and is logged only when it has changed since the
        // last report.
        const auto drops = queue.dropped.load();
        if (drops != reportedDrops) {
            queue.out << R"({"ts":)" << NowMs() << R"(,"level":"warning","event":"log_lines_dropped","total":)" << drops
                      << "}\n";
            reportedDrops = drops;
        }
        queue.out << std::flush;
    }
}

}  // namespace server
