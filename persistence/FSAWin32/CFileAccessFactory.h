#pragma once
// The file-access factory of the host: files, folders and enumerators named by machine paths
// (see MachinePaths.h). A refused path is traced as an error and answered like a missing file.
// When made it chooses the working folder: the machine root's "work" folder when it can be
// written, else a copy of its files in a new folder of the host's temporary folder.
// Thread: any. Installed as FSAI::IAbstractFactory by the start-up, which owns it.
#include "persistence/FSAI/IAbstractFactory.h"

namespace FSAWin32 {

class CFileAccessFactory : public FSAI::IAbstractFactory {
public:
    CFileAccessFactory();
    ~CFileAccessFactory() override;
    CFileAccessFactory(const CFileAccessFactory&) = delete;
    CFileAccessFactory& operator=(const CFileAccessFactory&) = delete;

    bool createDirectory(const std::string& path) override;
    bool removeDirectory(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    bool moveFile(const std::string& fromPath, const std::string& toPath) override;
    // The host's rename, which replaces the target in one step; only files, on either side.
    bool replaceFile(const std::string& fromPath, const std::string& toPath) override;
    std::uint64_t getFreeSpace(std::int32_t medium) override;
    std::uint64_t getTotalSpace(std::int32_t medium) override;
    void createEnumerator(MMU::CRcPtr<FSAI::IFileEnumerator>& result, const std::string& pattern) override;
    std::unique_ptr<FSAI::IReader> createReader(std::int32_t medium, const std::string& path) override;
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) override;

    // The host folder chosen as the working folder; empty without a machine root.
    const std::string& getWorkingFolder() const { return m_workingFolder; }

private:
    std::string m_workingFolder;
};

} // namespace FSAWin32
