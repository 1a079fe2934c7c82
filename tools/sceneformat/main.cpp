// Rewrites scene files in their canonical compact form (engine/scene/SceneFormat.h),
// or with --check only says which are not in it.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Main/AppComponents.h"
#include "engine/scene/SceneFormat.h"

// Exits with 0 when every file is canonical or was rewritten, 1 when at least one failed, 2 for an
// unknown option. A failing file does not stop the ones after it. Files are handled after all
// arguments are read, so --check applies to them wherever it stands.
int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--check") {
            check = true;
        } else if (argument == "--help" || argument == "-h" || argument.starts_with("-")) {
            std::fputs("usage: markerplay-format-scene [--check] SCENE.json...\n", argument.starts_with("--h") || argument == "-h" ? stdout : stderr);
            return argument == "--help" || argument == "-h" ? 0 : 2;
        } else {
            files.push_back(argument);
        }
    }
    engine::ComponentRegistry registry;
    // Must come before the first FormatScene, which is given this registry for the components that
    // scenes name.
    app::RegisterAppComponents(registry);
    int failures = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file sets the fail bit on text, not on in, so it passes this test and reaches
        // FormatScene as an empty string.
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            ++failures;
            continue;
        }
        auto formatted = engine::FormatScene(text.str(), registry);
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
        // Opening truncates the file, so this happens only once formatting has succeeded; a scene
        // that FormatScene rejects keeps its contents.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << formatted.Value();
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
