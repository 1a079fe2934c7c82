#include "server/core/Logger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ostream>

namespace server {

namespace {

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A JSON string of the client's text: quotes, backslashes and control
// characters escaped, and any byte outside ASCII shown as U+FFFD, so a
// hostile path can neither break the line nor smuggle invalid UTF-8 in.
void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80) {
            out += "\\ufffd";
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

constexpr auto LongestFinalWait = std::chrono::seconds(2);

}  // namespace

Logger::Logger(std::ostream& out, std::size_t queuedLines)
    : queue(std::make_shared<Queue>(out, std::max<std::size_t>(1, queuedLines))),
      writer([shared = queue] { WriteLoop(*shared); }) {}

Logger::~Logger() { Close(); }

bool Logger::Close() {
    if (closed) return closedCleanly;
    closed = true;
    std::unique_lock lock(queue->mutex);
    queue->stopping = true;
    queue->wake.notify_one();
    closedCleanly = queue->written.wait_for(lock, LongestFinalWait, [this] { return queue->finished; });
    lock.unlock();
    if (closedCleanly) {
        writer.join();
    } else {
        writer.detach();
    }
    return closedCleanly;
}

void Logger::Info(std::string_view event, nlohmann::json fields) { Write("info", event, std::move(fields)); }
void Logger::Warning(std::string_view event, nlohmann::json fields) { Write("warning", event, std::move(fields)); }
void Logger::Error(std::string_view event, nlohmann::json fields) { Write("error", event, std::move(fields)); }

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
    line += std::to_string(NowMs());
    line += R"(,"level":"info","event":"request","requestId":)";
    AppendQuoted(line, request.requestId);
    line += R"(,"method":)";
    AppendQuoted(line, request.method);
    line += R"(,"path":)";
    AppendQuoted(line, request.path);
    line += R"(,"route":)";
    AppendQuoted(line, request.route);
    line += R"(,"status":)";
    line += std::to_string(request.status);
    char duration[32];
    std::snprintf(duration, sizeof duration, R"(,"durationMs":%.3f})", request.durationMs);
    line += duration;
    Enqueue(std::move(line));
}

void Logger::Enqueue(std::string line) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(queue->mutex);
        if (queue->lines.size() >= queue->capacity || queue->stopping) {
            ++queue->dropped;
            return;
        }
        wasEmpty = queue->lines.empty();
        queue->lines.push_back(std::move(line));
        ++queue->queuedCount;
    }
    // The writer sleeps only on an empty queue; while it writes, lines just
    // pile up for its next round, so a busy log costs no wake-up per line.
    if (wasEmpty) queue->wake.notify_one();
}

void Logger::Flush() {
    std::unique_lock lock(queue->mutex);
    const auto target = queue->queuedCount;
    queue->written.wait(lock, [&] { return queue->writtenCount >= target; });
}

void Logger::WriteLoop(Queue& queue) {
    std::vector<std::string> batch;
    std::uint64_t reportedDrops = 0;
    for (;;) {
        {
            std::unique_lock lock(queue.mutex);
            queue.writtenCount += batch.size();
            batch.clear();
            if (queue.lines.empty() && queue.stopping) {
                queue.finished = true;
                queue.written.notify_all();
                return;
            }
            queue.written.notify_all();
            queue.wake.wait(lock, [&] { return queue.stopping || !queue.lines.empty(); });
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
