/*
 * Builds each log entry as one JSON object and writes it as one line under a mutex, so lines from
 * different threads do not mix.
 */
#include "server/core/Logger.h"

#include <chrono>
#include <ostream>

namespace server {

Logger::Logger(std::ostream& out_) : out(out_) {}

void Logger::Info(std::string_view event, nlohmann::json fields) { Write("info", event, std::move(fields)); }
void Logger::Warning(std::string_view event, nlohmann::json fields) { Write("warning", event, std::move(fields)); }
void Logger::Error(std::string_view event, nlohmann::json fields) { Write("error", event, std::move(fields)); }

void Logger::Write(std::string_view level, std::string_view event, nlohmann::json fields) {
    using namespace std::chrono;
    // The ordered type keeps insertion order, so ts, level and event lead the line. A caller's
    // field with one of those names overwrites the value set here.
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["ts"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    line["level"] = level;
    line["event"] = event;
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) line[key] = value;
    // Replacing invalid UTF-8 keeps a hostile login name from breaking the log.
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // The text is built before locking, so threads wait only for the write and flush.
    std::lock_guard lock(mutex);
    out << text << '\n' << std::flush;
}

}  // namespace server
