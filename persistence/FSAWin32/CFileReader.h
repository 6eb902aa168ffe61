#pragma once
// A host file opened for binary reading. When it could not be opened it stays not in order and
// every operation fails harmlessly. Thread: one user at a time; owned by the caller of the
// file-access factory. Destroying it closes the file.
#include "persistence/FSAI/IReader.h"

#include <cstdio>
#include <string>

namespace FSAWin32 {

class CFileReader : public FSAI::IReader {
public:
    // An empty path (a refused machine path) or a folder opens nothing.
    explicit CFileReader(const std::string& hostPath);
    ~CFileReader() override;
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    std::int32_t tell() override;
    bool isOk() const override { return m_good; }
    std::uint32_t read(void* buffer, std::uint32_t length) override;
    void seek(std::int32_t offset, std::int32_t origin) override;

private:
    std::FILE* m_file = nullptr;
    bool m_good = false;
};

} // namespace FSAWin32
