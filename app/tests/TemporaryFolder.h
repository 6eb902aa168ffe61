#pragma once
// A fresh folder in the temporary folder (TMPDIR, else /tmp) that is removed with everything in it
// when the object goes: the machine root of a program that a test or a benchmark starts. Without
// GoogleTest, so that the benchmark program can use it too.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace apptest {

class TemporaryFolder {
public:
    // The folder's name starts with the prefix, in the temporary folder.
    explicit TemporaryFolder(const std::string& prefix = "kvd-app")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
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
