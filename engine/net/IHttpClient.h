#pragma once
// The HTTP client the frame loop drives: exchanges start at once and progress
// only inside Poll(), so nothing blocks a frame and no thread of our own runs.
//
//   Start(exchange)   begins sending; the reason when refused
//   Poll()            moves every running exchange on; finished ones are done
//   Running()         how many exchanges have started and not yet finished

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/net/HttpExchange.h"

namespace engine {

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // A refused exchange is left untouched and never becomes done. The client
    // keeps its share of a started exchange until it is done.
    virtual Result<void> Start(std::shared_ptr<HttpExchange> exchange) = 0;
    virtual void Poll() = 0;
    virtual std::size_t Running() const = 0;
};

}  // namespace engine
