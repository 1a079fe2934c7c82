#pragma once
// A content folder of a test's own, with the subfolders a scene manager reads
// (scenes, config, prefabs, sprites): the test writes files into it and
// loads scenes made of the objects it lists.
//
//   test_support::ContentFolder content;
//   engine::SceneManager scenes{world, registry, content.Text()};
//   EXPECT_EQ(content.LoadScene(scenes, "Level", R"({"name": "A"})"), "");

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempFolder.h"

namespace test_support {

class ContentFolder {
public:
    ContentFolder() {
        for (const char* folder : {"scenes", "config", "prefabs", "sprites"}) {
            std::filesystem::create_directories(temp.Path() / folder);
        }
    }

    const std::filesystem::path& Path() const { return temp.Path(); }
    std::string Text() const { return temp.Path().string(); }
    // `file` is relative to the content folder.
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(temp.Path() / file, std::ios::binary) << text;
    }
    // Writes scenes/NAME.json holding these objects (JSON objects separated by
    // commas) and loads it, its log kept quiet; the loading's error, empty
    // when it loaded.
    std::string LoadScene(engine::SceneManager& scenes, const std::string& name, const std::string& objects) const {
        Write("scenes/" + name + ".json", R"({"objects": [)" + objects + "]}");
        engine::LogCapture quiet;
        const auto operation = scenes.LoadSceneAsync(name);
        return operation->succeeded ? std::string() : operation->error;
    }

private:
    TempFolder temp;
};

}  // namespace test_support
