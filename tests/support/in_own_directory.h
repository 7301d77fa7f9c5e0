#pragma once
// A test fixture that runs each test in a fresh directory of its own, since
// config.dat is read from (and written to) the current directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kelvane::testing {

class InOwnDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        directory_ = std::filesystem::temp_directory_path() /
                     ("kelvane-" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
                      "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path previous_, directory_;
};

}  // namespace kelvane::testing
