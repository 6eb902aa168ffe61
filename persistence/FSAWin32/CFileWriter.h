#pragma once
// A host file opened for binary writing. When no file could be opened it stays not in order and
// every operation fails harmlessly. Thread: one user at a time; owned by the caller of the
// file-access factory. Destroying it closes the file.
#include "persistence/FSAI/IWriter.h"

#include <cstdio>
#include <string>

namespace FSAWin32 {

class CFileWriter : public FSAI::IWriter {
public:
    // With truncate the file is created or emptied; without, an existing file is opened for
    // update at its start (what is not overwritten stays) and made only when that fails. An
    // empty path (a refused machine path) opens nothing.
    explicit CFileWriter(const std::string& hostPath, bool truncate = true);
    ~CFileWriter() override;
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    std::int32_t tell() override;
    bool isOk() const override { return m_good; }
    void seek(std::int32_t offset, std::int32_t origin) override;
    std::uint32_t write(const void* data, std::uint32_t length) override;

private:
    std::FILE* m_file = nullptr;
    bool m_good = false;
};

} // namespace FSAWin32
