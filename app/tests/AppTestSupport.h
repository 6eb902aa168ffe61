#pragma once
// Helpers for the tests of the program's entry: a fresh temporary folder that goes with the test,
// and the trace names that the program lists when it refuses an unknown one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// The names listed after "the names are:" in the program's output, in their order; none when the
// output has no such list.
inline std::vector<std::string> listedTraceNames(const std::string& output)
{
    const std::string head = "the names are:";
    const std::size_t at = output.find(head);
    if (at == std::string::npos) {
        return {};
    }
    std::istringstream list(output.substr(at + head.size()));
    std::vector<std::string> names;
    for (std::string name; list >> name;) {
        names.push_back(name);
    }
    return names;
}

} // namespace apptest
