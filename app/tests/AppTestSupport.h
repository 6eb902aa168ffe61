#pragma once
// Helpers for the tests of the program's entry: a fresh temporary folder that goes with the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace apptest {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        char pattern[] = "/tmp/kvd-app-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) {
            m_path = pattern;
        }
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(const std::string& relative) const { return (m_path / relative).string(); }

private:
    std::filesystem::path m_path;
};

} // namespace apptest
