#pragma once
// Typed writer of the binary value form: every value goes as raw little-endian bytes, without
// alignment or type tags, into a caller's byte string. Small values are staged and handed to the
// string in runs; raw blocks go straight through. Created and used by one thread.
#include "serialisation/SERI/CBinaryValueWriter.h"
#include "serialisation/SERI/CStringBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {

class IStringBufferCB;

class CBinaryBufferWriter : public CBinaryValueWriter {
public:
    // The target and the callback are borrowed; see CStringBuffer for the threshold.
    explicit CBinaryBufferWriter(std::string& target, IStringBufferCB* callback = nullptr, std::int32_t threshold = 0);
    // Flushes what is staged into the target.
    ~CBinaryBufferWriter() override;

    CBinaryBufferWriter(const CBinaryBufferWriter&) = delete;
    CBinaryBufferWriter& operator=(const CBinaryBufferWriter&) = delete;

    // Appends the staged bytes to the target without calling the callback.
    void flush() override;
    // Bytes in the target plus bytes still staged.
    std::int32_t getCurrentPos() const override;
    // False once a string too long for its 16-bit length was refused; see NOTE 1.
    bool isOk() const override { return m_ok; }

    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    // A 16-bit length and the bytes, no terminator; at most 65535 bytes (NOTE 1).
    ITypedWriter& writeString(const std::string& value) override;

    // A binary buffer cannot move back: only traces a warning.
    void setCurrentPos(std::int32_t position) override;
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

    // Size of the staging area and the fill mark from which it is handed on before a value.
    static constexpr std::size_t kStagingSize = 512;
    static constexpr std::size_t kStagingMark = 496;

protected:
    // Stages the low size bytes of bits, lowest first.
    void writeBits(std::uint64_t bits, std::size_t size) override;

private:
    void makeRoom();

    CStringBuffer m_buffer;
    char m_staging[kStagingSize];
    std::size_t m_staged = 0;
    bool m_ok = true;
};

} // namespace SERI
