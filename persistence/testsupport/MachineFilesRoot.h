#pragma once
// For tests that read and write machine files (scripts, strategy files): a fresh machine root with
// the folders of its drives and the host file-access layer over it, all removed again with the
// object, including a file beside the root (a path that outside input must not reach).
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"
#include "platform/MachineRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fsatest {

class MachineFilesRoot {
public:
    explicit MachineFilesRoot(const char* prefix)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        for (const char* folder : {"V", "PC_CARD", "work"}) {
            std::filesystem::create_directories(m_root / folder);
        }
        platform::setMachineRoot(m_root.string());
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    }
    ~MachineFilesRoot()
    {
        FSAI::IAbstractFactory::deleteInstance();
        platform::setMachineRoot("");
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
        std::filesystem::remove(outsidePath(), error);
    }
    MachineFilesRoot(const MachineFilesRoot&) = delete;
    MachineFilesRoot& operator=(const MachineFilesRoot&) = delete;

    const std::filesystem::path& path() const { return m_root; }
    // Writes the bytes to the host file at the path below the root, making its folders.
    void put(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = m_root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file beside the machine root.
    std::filesystem::path outsidePath() const
    {
        return m_root.parent_path() / (m_root.filename().string() + "-outside.xml");
    }

private:
    std::filesystem::path m_root;
};

} // namespace fsatest
