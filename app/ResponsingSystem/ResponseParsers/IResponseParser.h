#pragma once
// Turns the body of a successful exchange into the value a request's
// completion callback expects. Parsers are stateless.

#include <optional>
#include <string>

#include "app/NetworkSystem/Data/ResponseTypeTag.h"
#include "engine/core/Result.h"
#include "engine/net/HttpExchange.h"

namespace app {

class IResponseParser {
public:
    virtual ~IResponseParser() = default;
    // True for the parser used when no parser handles the response type.
    virtual bool IsDefault() const = 0;
    // The response type served; none for the default parser.
    virtual std::optional<ResponseTypeTag> HandledType() const = 0;
    virtual engine::Result<ResponseValue> ParseResponse(const engine::HttpExchange& responseData,
                                         const ResponseTypeTag& responseType) const = 0;
};

}  // namespace app
