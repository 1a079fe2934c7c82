#pragma once
// Opening a link with the system's handler (the browser, the mail program).
//
//   IUrlOpener::Open(url)      true when the handler was started
//   IsOpenableUrl(url)         the rule every opener applies first
//   SystemUrlOpener            starts xdg-open (or another program) directly
//   RecordingUrlOpener         remembers what it was asked, for tests
//
// Link texts come from content and from the server, so only http, https and
// mailto links are opened; anything else (file:, javascript:, a bare word, an
// option-like "--x") is refused and logged by scheme, never run.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(std::string_view url) = 0;
};

// Whether the URL has an allowed scheme and no control characters.
bool IsOpenableUrl(std::string_view url);

class SystemUrlOpener final : public IUrlOpener {
public:
    // `program` is looked up on PATH and gets the URL as its only argument,
    // without a shell in between.
    explicit SystemUrlOpener(std::string program = "xdg-open");
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;
    ~SystemUrlOpener() override;

    bool Open(std::string_view url) override;

private:
    // Handlers are not waited for; finished ones are collected on later calls
    // so none lingers as a zombie.
    void CollectFinished();

    std::string program;
    std::vector<pid_t> running;
};

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(std::string_view url) override {
        requested.emplace_back(url);
        if (!IsOpenableUrl(url)) return false;
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> requested;
    std::vector<std::string> opened;
};

}  // namespace engine
