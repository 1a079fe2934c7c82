#pragma once
// The texts of request-error popups, a designer-set configuration asset: one
// title, a fallback message, and messages by request type and then by error
// code (the HTTP status, or 0 when no answer arrived).
//
//   ErrorTitle()                          the title of every request-error popup
//   GetErrorMessage(requestType, code)    the message for that pair, else the
//                                         fallback; never fails
//
// In the file the maps are lists, so a designer edits one entry per request
// type and, inside it, one entry per code:
//   "errorMessages": [{"requestType": 0, "messages": [{"errorCode": 401, "message": "..."}]}]
// Codes match exactly as 64-bit integers; where a pair is listed twice the
// first entry counts.

#include <cstdint>
#include <string>
#include <vector>

#include "app/NetworkSystem/Data/RequestType.h"

namespace app {

struct ErrorCodeMessage {
    std::int64_t errorCode = 0;
    std::string message;

    template <class V>
    void Visit(V& v) {
        v.Field("errorCode", errorCode);
        v.Field("message", message);
    }
};

struct RequestErrorMessages {
    RequestType requestType = RequestType::Login;
    std::vector<ErrorCodeMessage> messages;

    template <class V>
    void Visit(V& v) {
        v.Field("requestType", requestType);
        v.Field("messages", messages);
    }
};

class ErrorMessagesConfiguration {
public:
    ErrorMessagesConfiguration() = default;
    ErrorMessagesConfiguration(std::string theErrorTitle, std::string theUnknownErrorMessage,
                               std::vector<RequestErrorMessages> theErrorMessages)
        : errorTitle(std::move(theErrorTitle)),
          unknownErrorMessage(std::move(theUnknownErrorMessage)),
          errorMessages(std::move(theErrorMessages)) {}

    const std::string& ErrorTitle() const { return errorTitle; }
    const std::string& GetErrorMessage(RequestType requestType, std::int64_t errorCode) const;
    const std::vector<RequestErrorMessages>& ErrorMessages() const { return errorMessages; }

    template <class V>
    void Visit(V& v) {
        v.Field("errorTitle", errorTitle);
        v.Field("unknownErrorMessage", unknownErrorMessage);
        v.Field("errorMessages", errorMessages);
    }

private:
    std::string errorTitle;
    std::string unknownErrorMessage;
    std::vector<RequestErrorMessages> errorMessages;
};

}  // namespace app
