// Rewrites scene files in their canonical compact form (engine/scene/SceneFormat.h),
// or with --check only says which are not in it. With --enum-names every enum
// field is written by its member's name, and configuration assets (files
// under a config/ folder) are taken too, keeping their layout.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main/AppComponents.h"
#include "app/Memo/CardData.h"
#include "app/NetworkSystem/Data/ConnectionAddressConfiguration.h"
#include "app/NetworkSystem/Data/RequestConfiguration.h"
#include "app/Quiz/Questions.h"
#include "app/UI/Data/ErrorMessagesConfiguration.h"
#include "app/UI/Data/GameMessagesConfiguration.h"
#include "app/UI/Data/GamesIcons.h"
#include "app/UI/Data/TransitionsConfiguration.h"
#include "common/EnumFields.h"
#include "engine/scene/SceneFormat.h"

namespace {

using Namer = std::function<void(nlohmann::ordered_json&)>;

template <class T>
Namer NamerOf() {
    return [](nlohmann::ordered_json& json) { common::NameEnumFields<T>(json); };
}

// The record type of each configuration asset, by the file's name or, for a
// folder of one kind of record, by its folder's; empty when unknown.
Namer ConfigurationNamer(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    if (folder == "requests") return NamerOf<app::RequestConfiguration>();
    if (folder == "memo") return NamerOf<app::CardData>();
    if (name == "Questions.json") return NamerOf<app::Questions>();
    if (name == "Transitions.json") return NamerOf<app::TransitionsConfiguration>();
    if (name == "GamesIcons.json") return NamerOf<app::GamesIcons>();
    if (name == "ErrorMessages.json") return NamerOf<app::ErrorMessagesConfiguration>();
    if (name == "GameMessages.json") return NamerOf<app::GameMessagesConfiguration>();
    if (name == "ConnectionAddress.json") return NamerOf<app::ConnectionAddressConfiguration>();
    return {};
}

bool IsConfiguration(const std::filesystem::path& file) {
    for (const auto& part : file) {
        if (part == "config") return true;
    }
    return false;
}

engine::Result<std::string> Format(const std::string& file, const std::string& text,
                                   const engine::ComponentRegistry& registry, engine::EnumForm enums) {
    if (enums == engine::EnumForm::AsWritten || !IsConfiguration(file)) {
        return engine::FormatScene(text, registry, enums);
    }
    const Namer namer = ConfigurationNamer(file);
    if (!namer) return engine::Error("a configuration asset of no known record type");
    return engine::FormatRecordFile(text, namer);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool check = false;
    engine::EnumForm enums = engine::EnumForm::AsWritten;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--enum-names") {
            enums = engine::EnumForm::Names;
        } else if (argument == "--help" || argument == "-h" || argument.starts_with("-")) {
            std::fputs("usage: markerplay-format-scene [--check] [--enum-names] SCENE.json|config/ASSET.json...\n",
                       argument.starts_with("--h") || argument == "-h" ? stdout : stderr);
            return argument == "--help" || argument == "-h" ? 0 : 2;
        } else {
            files.push_back(argument);
        }
    }
    engine::ComponentRegistry registry;
    app::RegisterAppComponents(registry);
    int failures = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failures;
            continue;
        }
        auto formatted = Format(file, text.str(), registry, enums);
        if (!formatted) {
            std::fprintf(stderr, "%s\n", std::move(formatted).Failure().InFile(file).Text().c_str());
            ++failures;
            continue;
        }
        if (formatted.Value() == text.str()) continue;
        if (check) {
            std::fprintf(stderr, "%s: not in canonical form (run markerplay-format-scene on it)\n", file.c_str());
            ++failures;
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formatted.Value();
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
