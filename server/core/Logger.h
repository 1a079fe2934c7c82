#pragma once
// Structured log lines: one JSON object per line on a stream (stderr by
// default), safe to call from every worker thread. Callers pass only what may
// be read by an operator: never passwords, tokens, keys or database URLs.

#include <iosfwd>
#include <mutex>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

class Logger {
public:
    explicit Logger(std::ostream& out);
    void Info(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void Warning(std::string_view event, nlohmann::json fields = nlohmann::json::object());
    void Error(std::string_view event, nlohmann::json fields = nlohmann::json::object());

private:
    void Write(std::string_view level, std::string_view event, nlohmann::json fields);
    std::ostream& out;
    std::mutex mutex;
};

}  // namespace server
