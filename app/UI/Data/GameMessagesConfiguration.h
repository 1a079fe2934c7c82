#pragma once
// The titles and messages of the game-level notices (a launch window that ran
// out, a game type with no game, a game the server will not allow here and
// now), a designer-set configuration asset; the same for every game type.

#include <string>

namespace app {

class GameMessagesConfiguration {
public:
    const std::string& TimeoutTitle() const { return timeoutTitle; }
    const std::string& TimeoutMessage() const { return timeoutMessage; }
    const std::string& MissingGameTitle() const { return missingGameTitle; }
    const std::string& UnplayableGameTitle() const { return unplayableGameTitle; }
    const std::string& UnplayableGameMessage() const { return unplayableGameMessage; }
    const std::string& MissingGameMessage() const { return missingGameMessage; }

    template <class V>
    void Visit(V& v) {
        v.Field("timeoutTitle", timeoutTitle);
        v.Field("timeoutMessage", timeoutMessage);
        v.Field("missingGameTitle", missingGameTitle);
        v.Field("unplayableGameTitle", unplayableGameTitle);
        v.Field("unplayableGameMessage", unplayableGameMessage);
        v.Field("missingGameMessage", missingGameMessage);
    }

private:
    std::string timeoutTitle;
    std::string timeoutMessage;
    std::string missingGameTitle;
    std::string unplayableGameTitle;
    std::string unplayableGameMessage;
    std::string missingGameMessage;
};

}  // namespace app
