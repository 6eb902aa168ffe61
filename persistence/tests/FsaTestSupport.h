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
#include <string>

namespace fsatest {

namespace fs = std::filesystem;

class MachineRootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kvd-fsa-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        for (const char* folder : {"V", "PC_CARD", "EBY_PC_CARD", "work", "tmp"}) {
            fs::create_directories(m_root / folder);
        }
        ::setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        platform::setMachineRoot(m_root.string());
    }
    void TearDown() override
    {
        platform::setMachineRoot("");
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
};

} // namespace fsatest
