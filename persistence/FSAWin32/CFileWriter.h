#pragma once
// A host file opened for binary writing. When no file could be opened it stays not in order and
// every operation fails harmlessly. What is written goes to the host at once, at the writer's
// position. Thread: one user at a time; owned by the caller of the file-access factory.
// Destroying it closes the file.
#include "persistence/FSAI/IWriter.h"

#include <cstdint>
#include <string>

namespace FSAWin32 {

class CFileWriter : public FSAI::IWriter {
public:
    // With truncate the file is created or emptied; without, an existing file is opened at its
    // start (what is not overwritten stays) and a missing one is made. An empty path (a refused
    // machine path) or a folder opens nothing.
    explicit CFileWriter(const std::string& hostPath, bool truncate = true);
    ~CFileWriter() override;
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    std::int32_t tell() override;
    bool isOk() const override { return m_good; }
    void seek(std::int32_t offset, std::int32_t origin) override;
    std::uint32_t write(const void* data, std::uint32_t length) override;

private:
    int m_file = -1;
    std::int64_t m_position = 0;
    // A failed write, which holds for the writes after it as the C library's error mark did.
    bool m_error = false;
    bool m_good = false;
};

} // namespace FSAWin32
