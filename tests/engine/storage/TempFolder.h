/*
 * Ties a folder on disk to the lifetime of one object, with a path made from the suite and name of
 * the running test.
 */
#pragma once
// A fresh folder per test case, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {

class TempFolder {
public:
    TempFolder() {
        // Null outside a running test, so objects of this class must be created inside one.
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::path(testing::TempDir()) /
               ("markerplay-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what an interrupted earlier run left under the same name.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // With an error code the removal reports failure without throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace engine
