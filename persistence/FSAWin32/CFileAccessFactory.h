#pragma once
// The file-access factory of the host: readers and writers on host files named by machine
// paths (see MachinePaths.h); refused paths give readers and writers that are not in order.
// Thread: any. Installed as FSAI::IAbstractFactory by the start-up, which owns it.
#include "persistence/FSAI/IAbstractFactory.h"

namespace FSAWin32 {

class CFileAccessFactory : public FSAI::IAbstractFactory {
public:
    // Prepares the working folder below the machine root.
    CFileAccessFactory();

    // The location flag has no meaning here.
    std::unique_ptr<FSAI::IReader> createReader(int location, const std::string& path) override;
    std::unique_ptr<FSAI::IWriter> createWriter(int location, const std::string& path, bool empty) override;
    void deleteFile(const std::string& path) override;
    void renameFile(const std::string& oldPath, const std::string& newPath) override;
};

} // namespace FSAWin32
