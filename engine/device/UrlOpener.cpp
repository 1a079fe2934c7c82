/*
 * Checks a link's scheme and characters, then starts the handler program as a child process
 * without waiting for it. The ids of started children stay in a list that later opens and the
 * destructor poll. Success therefore means that the handler started, not that it showed the link.
 */
#include "engine/device/UrlOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// The scheme as written before the first ":", lower-cased; empty when the
// text has no valid scheme.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Digits and signs count only after the first character, so "--x:y" has no scheme.
        const bool allowed = std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
        if (!allowed) return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool HasControlCharacters(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    const std::string scheme = SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "mailto") return false;
    if (HasControlCharacters(url)) return false;
    if (scheme != "mailto") {
        // "http:foo" or "https:///x" name no host for the browser.
        const std::string_view rest = url.substr(scheme.size() + 1);
        return rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/';
    }
    return url.size() > scheme.size() + 1;
}

SystemUrlOpener::SystemUrlOpener(std::string programName) : program(std::move(programName)) {}

SystemUrlOpener::~SystemUrlOpener() { CollectFinished(); }

void SystemUrlOpener::CollectFinished() {
    std::erase_if(running, [](pid_t child) {
        int status = 0;
        // With WNOHANG, 0 means still running and keeps the entry; the child's id, or -1 on an
        // error, drops it.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

bool SystemUrlOpener::Open(std::string_view url) {
    CollectFinished();
    if (!IsOpenableUrl(url)) {
        const std::string scheme = SchemeOf(url);
        Log::Warning("Refused to open a link " +
                     (scheme.empty() ? std::string("without a scheme") : "with the scheme '" + scheme + "'") +
                     "; only http, https and mailto links are opened");
        return false;
    }
    // A string_view need not end in a null character, which argv entries must.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so strerror gets that and not errno.
    const int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        Log::Error("Cannot start " + program + " to open a link: " + std::strerror(failed));
        return false;
    }
    running.push_back(child);
    return true;
}

}  // namespace engine
