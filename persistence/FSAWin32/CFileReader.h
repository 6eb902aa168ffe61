#pragma once
// A host file opened for binary reading. When it could not be opened it stays not in order and
// every operation fails harmlessly. It reads through a block of the file that it keeps, as the C
// library's streams do; the end of the file, once met, holds until the next seek. Thread: one user
// at a time; owned by the caller of the file-access factory. Destroying it closes the file.
#include "persistence/FSAI/IReader.h"

#include <cstdint>
#include <memory>
#include <string>

namespace FSAWin32 {

class CFileReader : public FSAI::IReader {
public:
    // An empty path (a refused machine path or one found missing) or a folder opens nothing.
    explicit CFileReader(const std::string& hostPath);
    ~CFileReader() override;
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    std::int32_t tell() override;
    bool isOk() const override { return m_good; }
    std::uint32_t read(void* buffer, std::uint32_t length) override;
    void seek(std::int32_t offset, std::int32_t origin) override;

private:
    struct FreeBlock {
        void operator()(char* block) const;
    };

    // Copies what the kept block holds at the position; the bytes copied.
    std::uint32_t takeFromBlock(char* buffer, std::uint32_t length);

    int m_file = -1;
    std::int64_t m_position = 0;
    // The kept block: m_blockFill bytes of the file from m_blockStart.
    std::unique_ptr<char, FreeBlock> m_block;
    std::int64_t m_blockStart = 0;
    std::uint32_t m_blockFill = 0;
    bool m_end = false;
    bool m_error = false;
    bool m_good = false;
};

} // namespace FSAWin32
