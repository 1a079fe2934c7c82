// Rewrites scene files in their canonical compact form (engine/scene/SceneFormat.h),
// or with --check only says which are not in it and which hold an enum field
// written as a number. With --enum-names every enum field is written by its
// member's name, and configuration assets (files under a config/ folder) are
// taken too, keeping their layout.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main/AppComponents.h"
#include "engine/scene/SceneFormat.h"
#include "tools/sceneformat/ConfigurationAssets.h"

namespace {

// Picks the formatter for one file. Only with enum names asked for does a file under config/ go
// through its record type; otherwise the text is handled as a scene. A config file whose type is
// unknown is an error, so main leaves it as it was.
engine::Result<std::string> Format(const std::string& file, const std::string& text,
                                   const engine::ComponentRegistry& registry, engine::EnumForm enums) {
    if (enums == engine::EnumForm::AsWritten || !sceneformat::IsConfigurationAsset(file)) {
        return engine::FormatScene(text, registry, enums);
    }
    const auto asset = sceneformat::ConfigurationAssetOf(file);
    if (!asset) return engine::Error("a configuration asset of no known record type");
    return engine::FormatRecordFile(text, asset->nameEnums);
}

// Content names its enum members; a number written back by hand is refused.
std::vector<engine::Error> EnumNumbers(const std::string& file, const std::string& text,
                                       const engine::ComponentRegistry& registry) {
    if (!sceneformat::IsConfigurationAsset(file)) return engine::EnumNumbersInScene(text, registry);
    const auto asset = sceneformat::ConfigurationAssetOf(file);
    // With --enum-names such a file has already failed in Format, which main calls first.
    if (!asset) return {};
    return engine::EnumNumbersInRecordFile(text, asset->enumNumbers);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool check = false;
    engine::EnumForm enums = engine::EnumForm::AsWritten;
    // Files are only collected here and handled after the loop, so an option applies to all of
    // them wherever it stands on the line.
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
    // Filled once before the first file, since both the formatting and the search for enum numbers
    // look components up in it.
    engine::ComponentRegistry registry;
    app::RegisterAppComponents(registry);
    int failures = 0;
    for (const std::string& file : files) {
        // Binary mode here and on writing keeps line ends as they are, so the comparison with the
        // formatted text is byte for byte.
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The test is on in, not on text: copying an empty file sets the fail flag of text, yet
        // its str() is still a valid empty string for the formatter to judge.
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failures;
            continue;
        }
        // Done before the file is opened for writing, so text that cannot be formatted never costs
        // the file its contents.
        auto formatted = Format(file, text.str(), registry, enums);
        if (!formatted) {
            std::fprintf(stderr, "%s\n", std::move(formatted).Failure().InFile(file).Text().c_str());
            ++failures;
            continue;
        }
        if (check) {
            const std::vector<engine::Error> numbers = EnumNumbers(file, text.str(), registry);
            for (const engine::Error& number : numbers) {
                std::fprintf(stderr, "%s\n", engine::Error(number).InFile(file).Text().c_str());
            }
            // A file counts as one failure however many numbers it holds, and the continue spares
            // it the second message about its form.
            if (!numbers.empty()) {
                ++failures;
                continue;
            }
        }
        // A file already in form is not touched, so its modification time stays and a second run
        // changes nothing.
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
    // One bad file does not stop the others; it only turns the final code to 1.
    return failures == 0 ? 0 : 1;
}
