/*
 * Runs HTTP exchanges concurrently on one libcurl multi handle without blocking the caller. Start
 * validates an exchange, wraps it in a Transfer and registers it; no data moves until Poll drives
 * the handle. Poll then collects finished transfers, reports each result to its exchange, frees
 * the libcurl objects and drops the Transfer. The transfers list owns everything in flight, and
 * the destructor ends whatever is left in it.
 */
#include "engine/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/net/Url.h"

namespace engine {

namespace {

// curl_global_init is not thread-safe and must run before any handle exists;
// it is process-wide by libcurl's design, so it is done once and never undone.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The method is sent as given in the request line, so an empty one, or one with spaces or line
// breaks, would break the request.
bool IsValidMethod(std::string_view method) {
    return !method.empty() && std::all_of(method.begin(), method.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // ASCII upper and lower case letters differ in bit 0x20: 'P' (0x50) and 'p' (0x70)
               // both become 0x70.
               return (x | 0x20) == (y | 0x20);
           });
}

}  // namespace

struct CurlHttpClient::Impl {
    // One request in flight. It has no destructor that frees the libcurl objects: Release does
    // that once it is registered, and Start does it by hand when registration fails.
    struct Transfer {
        std::shared_ptr<HttpExchange> exchange;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string received;
        std::size_t maxBytes = 0;
        bool tooLarge = false;
        std::array<char, CURL_ERROR_SIZE> errorText{};
    };

    CurlHttpClientSettings settings;
    CURLM* multi = nullptr;
    // Held by pointer because libcurl keeps the address of each Transfer and of its error buffer;
    // growing or erasing from the vector must not move them.
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Called by libcurl for each block of the body. Returning fewer bytes than offered makes it
    // abort the transfer with a write error, and tooLarge lets Finish tell that case from other
    // failures. With a limit of 32 and 30 bytes stored, a block of 2 fits and a block of 4 aborts.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* target) {
        auto* transfer = static_cast<Transfer*>(target);
        const std::size_t bytes = size * count;
        if (transfer->received.size() + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->received.append(data, bytes);
        return bytes;
    }

    void Release(Transfer& transfer) {
        // An easy handle must leave the multi handle before it is cleaned up, and the header list
        // must outlive the easy handle that points to it.
        curl_multi_remove_handle(multi, transfer.easy);
        curl_easy_cleanup(transfer.easy);
        curl_slist_free_all(transfer.headers);
        transfer.easy = nullptr;
        transfer.headers = nullptr;
    }

    bool AddHeader(Transfer& transfer, const std::string& line) {
        curl_slist* grown = curl_slist_append(transfer.headers, line.c_str());
        // On failure curl_slist_append leaves the old list intact, so transfer.headers still holds
        // it and it can be freed later.
        if (grown == nullptr) {
            return false;
        }
        transfer.headers = grown;
        return true;
    }

    // Translates the exchange into libcurl options. The result is false when the URL, the protocol
    // limit or a header could not be set; Start then drops the transfer.
    bool Configure(Transfer& transfer) {
        const HttpExchange& exchange = *transfer.exchange;
        CURL* easy = transfer.easy;
        bool ok = curl_easy_setopt(easy, CURLOPT_URL, exchange.Url().c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        // Lets Poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        // Keeps libcurl from using signals for timeouts, which is unsuitable in a process with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText.data());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // Clears the default bundle file so that certificates are looked up in the directory set
        // next.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(easy, CURLOPT_CAPATH, settings.caDirectory.c_str());
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Covers the whole transfer: 30 seconds becomes 30000 ms. At 0 or below nothing is set,
        // and libcurl by default has no overall limit.
        if (exchange.TimeoutSeconds() > 0) {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(exchange.TimeoutSeconds()) * 1000L);
        }

        const std::string& method = exchange.Method();
        const std::string& body = exchange.Body();
        // A POST takes this branch even with an empty body, so it goes out with a length of zero.
        if (!body.empty() || EqualsIgnoringCase(method, "POST")) {
            // POSTFIELDS is not copied: the exchange, shared with this
            // transfer until it ends, keeps the bytes alive.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // The explicit size above lets the body contain zero bytes; otherwise libcurl would
            // measure it with strlen.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
            if (!EqualsIgnoringCase(method, "POST")) {
                // POSTFIELDS implies POST; this changes only the method word, so a PUT still sends
                // the body.
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            }
            // Without these, libcurl would label the body as a form and wait
            // for a "100 Continue" before sending a large one.
            if (!exchange.RequestHeader("Content-Type")) {
                ok = ok && AddHeader(transfer, "Content-Type:");
            }
            ok = ok && AddHeader(transfer, "Expect:");
        } else if (EqualsIgnoringCase(method, "GET")) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        for (const auto& header : exchange.RequestHeaders()) {
            // "Name;" is libcurl's way to send a header with an empty value.
            ok = ok && AddHeader(transfer, header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
        }
        // libcurl stores the pointer without copying the list, so it is set once the list is
        // complete and freed only after the transfer.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
        return ok;
    }

    // Any HTTP status, 404 included, counts as a response as long as the transfer itself
    // succeeded. Must run before Release, since it still queries the easy handle.
    void Finish(Transfer& transfer, CURLcode result) {
        // Stays 0 when the connection failed before any response arrived.
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpExchange& exchange = *transfer.exchange;
        if (result == CURLE_OK) {
            exchange.CompleteWithResponse(status, std::move(transfer.received));
        } else if (transfer.tooLarge) {
            exchange.CompleteWithNetworkError(
                "the response is larger than " + std::to_string(transfer.maxBytes) + " bytes", status);
        } else {
            // The error buffer has the more specific text, but libcurl may leave it empty; then
            // the generic text for the code is used.
            const std::string detail = transfer.errorText[0] != '\0' ? std::string(transfer.errorText.data())
                                                                      : std::string(curl_easy_strerror(result));
            exchange.CompleteWithNetworkError(detail, status);
        }
    }
};

CurlHttpClient::CurlHttpClient(CurlHttpClientSettings settings) : impl(std::make_unique<Impl>()) {
    // Must come before curl_multi_init.
    InitializeCurlOnce();
    impl->settings = std::move(settings);
    impl->multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& transfer : impl->transfers) {
        impl->Release(*transfer);
        transfer->exchange->CompleteWithNetworkError("the HTTP client was shut down");
    }
    // The multi handle goes last, after the loop has detached every easy handle from it.
    curl_multi_cleanup(impl->multi);
}

// Returns an error without completing the exchange when it is refused; success means only that the
// transfer is registered, and its outcome arrives through the exchange during a later Poll.
Result<void> CurlHttpClient::Start(std::shared_ptr<HttpExchange> exchange) {
    if (!exchange || exchange->IsDone()) {
        return Error("the exchange has already run");
    }
    if (!exchange->Problem().empty()) {
        return Error(exchange->Problem());
    }
    if (!IsValidMethod(exchange->Method())) {
        return Error("the method is not a valid token");
    }
    const auto url = ParseUrlOrigin(exchange->Url());
    if (!url) {
        return url.Failure();
    }
    if (url->scheme != "http" && url->scheme != "https") {
        return Error("only http and https URLs are sent");
    }
    if (impl->multi == nullptr) {
        return Error("libcurl could not be initialized");
    }

    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->exchange = std::move(exchange);
    transfer->maxBytes = impl->settings.maxResponseBytes;
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        return Error("libcurl could not create a transfer");
    }
    if (!impl->Configure(*transfer) || curl_multi_add_handle(impl->multi, transfer->easy) != CURLM_OK) {
        // Release does not fit here, because the handle never joined the multi handle.
        curl_easy_cleanup(transfer->easy);
        curl_slist_free_all(transfer->headers);
        return Error("libcurl refused the request");
    }
    impl->transfers.push_back(std::move(transfer));
    return Success();
}

void CurlHttpClient::Poll() {
    if (impl->transfers.empty()) {
        return;
    }
    int stillRunning = 0;
    curl_multi_perform(impl->multi, &stillRunning);
    int queued = 0;
    // One perform call can finish several transfers, so the queue is drained fully.
    while (CURLMsg* message = curl_multi_info_read(impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Impl::Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // The message points into libcurl's state; read it before releasing.
        const CURLcode result = message->data.result;
        impl->Finish(*transfer, result);
        impl->Release(*transfer);
        // Destroys the Transfer, so this comes last; the comparison uses only the pointer's value.
        std::erase_if(impl->transfers, [&](const auto& owned) { return owned.get() == transfer; });
    }
}

std::size_t CurlHttpClient::Running() const { return impl->transfers.size(); }

}  // namespace engine
