#pragma once
// A fresh folder per test case, process and instance, removed afterwards:
// test cases run in parallel, several builds may run theirs at the same time,
// and one case may want more than one folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace test_support {

class TempFolder {
public:
    TempFolder() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const std::string owner =
            info == nullptr ? std::string("outside-a-test") : std::string(info->test_suite_name()) + "-" + info->name();
        path = std::filesystem::path(testing::TempDir()) /
               ("markerplay-" + std::to_string(::getpid()) + "-" + owner + "-" + std::to_string(next++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    static inline std::atomic<unsigned> next{0};
    std::filesystem::path path;
};

}  // namespace test_support
