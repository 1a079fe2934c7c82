#pragma once
// A reward as the UI shows it: identifier, name, icon (none when its file is
// missing or does not decode) and the date it was won.

#include <optional>
#include <string>
#include <utility>

#include "engine/device/DateCulture.h"
#include "engine/image/Sprite.h"

namespace app {

class RewardData {
public:
    RewardData(std::string theId, std::string theName, std::optional<engine::Sprite> theIcon, std::string theWonDate)
        : id(std::move(theId)), name(std::move(theName)), icon(std::move(theIcon)), wonDate(std::move(theWonDate)) {}

    const std::string& Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::optional<engine::Sprite>& Icon() const { return icon; }
    // The server's text read afresh by the culture on every call, so the
    // same reward reads by the device's present regional settings; none when
    // the text is not a date there.
    std::optional<engine::DateTime> WonDate(const engine::IDateCulture& culture) const {
        return culture.Parse(wonDate);
    }

private:
    std::string id;
    std::string name;
    std::optional<engine::Sprite> icon;
    std::string wonDate;
};

}  // namespace app
