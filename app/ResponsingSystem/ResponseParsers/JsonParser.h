#pragma once
// The default parser: the body as JSON text, read by the object mapper into a
// new record of the response type.

#include "app/ResponsingSystem/ResponseParsers/IResponseParser.h"

namespace app {

class JsonParser final : public IResponseParser {
public:
    bool IsDefault() const override { return true; }
    std::optional<ResponseTypeTag> HandledType() const override { return std::nullopt; }
    engine::Result<ResponseValue> ParseResponse(const engine::HttpExchange& responseData,
                                                const ResponseTypeTag& responseType) const override {
        return responseType.ReadJson(responseData.ResponseText());
    }
};

}  // namespace app
