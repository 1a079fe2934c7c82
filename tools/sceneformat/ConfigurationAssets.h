#pragma once
// The record type of each configuration asset (a file under a config/
// folder), by the file's name or, for a folder of one kind of record, by its
// folder's: what the scene formatter names and the content check reads.
//
//   IsConfigurationAsset(file)     under a config/ folder
//   ConfigurationAssetOf(file)     its record type's enum walks, or empty when unknown

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Memo/CardData.h"
#include "app/NetworkSystem/Data/ConnectionAddressConfiguration.h"
#include "app/NetworkSystem/Data/RequestConfiguration.h"
#include "app/Quiz/Questions.h"
#include "app/UI/Data/ErrorMessagesConfiguration.h"
#include "app/UI/Data/GameMessagesConfiguration.h"
#include "app/UI/Data/GamesIcons.h"
#include "app/UI/Data/TransitionsConfiguration.h"
#include "common/EnumFields.h"

namespace sceneformat {

struct ConfigurationAsset {
    std::function<void(nlohmann::ordered_json&)> nameEnums;
    std::function<std::vector<common::EnumNumber>(const nlohmann::ordered_json&)> enumNumbers;
};

namespace detail {

template <class T>
ConfigurationAsset AssetOf() {
    return {[](nlohmann::ordered_json& json) { common::NameEnumFields<T>(json); },
            [](const nlohmann::ordered_json& json) { return common::FindEnumNumbers<T>(json); }};
}

}  // namespace detail

inline bool IsConfigurationAsset(const std::filesystem::path& file) {
    for (const auto& part : file) {
        if (part == "config") return true;
    }
    return false;
}

inline std::optional<ConfigurationAsset> ConfigurationAssetOf(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    if (folder == "requests") return detail::AssetOf<app::RequestConfiguration>();
    if (folder == "memo") return detail::AssetOf<app::CardData>();
    if (name == "Questions.json") return detail::AssetOf<app::Questions>();
    if (name == "Transitions.json") return detail::AssetOf<app::TransitionsConfiguration>();
    if (name == "GamesIcons.json") return detail::AssetOf<app::GamesIcons>();
    if (name == "ErrorMessages.json") return detail::AssetOf<app::ErrorMessagesConfiguration>();
    if (name == "GameMessages.json") return detail::AssetOf<app::GameMessagesConfiguration>();
    if (name == "ConnectionAddress.json") return detail::AssetOf<app::ConnectionAddressConfiguration>();
    return std::nullopt;
}

}  // namespace sceneformat
