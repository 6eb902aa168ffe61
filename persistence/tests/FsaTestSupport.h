#pragma once
// Support for the file-access tests: a fresh machine root with its folders (and the host's
// temporary folder inside it, so that nothing is left behind) and host files by their path below
// the root.
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace fsatest {

namespace fs = std::filesystem;

class MachineRootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kvd-fsa-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work", "tmp"}) {
            fs::create_directories(m_root / folder);
        }
        // The file access makes its temporary copies below the root; the test's own TMPDIR comes
        // back at its end, as later tests make their folders there.
        if (const char* previous = std::getenv("TMPDIR")) m_previousTmpdir = previous;
        ::setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        m_tmpdirChanged = true;
        platform::setMachineRoot(m_root.string());
    }
    void TearDown() override
    {
        platform::setMachineRoot("");
        if (m_tmpdirChanged && m_previousTmpdir) {
            ::setenv("TMPDIR", m_previousTmpdir->c_str(), 1);
        } else if (m_tmpdirChanged) {
            ::unsetenv("TMPDIR");
        }
        // Folders a test made read-only must be opened again before they can be removed.
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(m_root, error); it != fs::recursive_directory_iterator();
             it.increment(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(m_root, error);
    }

    fs::path host(const std::string& relative) const { return m_root / relative; }
    void putFile(const std::string& relative, const std::string& bytes) const
    {
        fs::create_directories(host(relative).parent_path());
        std::ofstream(host(relative), std::ios::binary) << bytes;
    }
    std::string fileText(const fs::path& path) const
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path m_root;

private:
    std::optional<std::string> m_previousTmpdir;
    bool m_tmpdirChanged = false;
};

} // namespace fsatest
