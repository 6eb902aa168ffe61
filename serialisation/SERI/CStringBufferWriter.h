#pragma once
// Typed writer of the text value form: numbers become decimal or exponent text followed by one
// space, characters are written as themselves, strings in quotation marks with backslash escapes,
// byte arrays as quoted Base64. The text goes into a caller's byte string, staged in runs so that
// the string grows in large steps. Created and used by one thread.
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CStringBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {

class IStringBufferCB;

class CStringBufferWriter : public BTI::ITypedWriter {
public:
    // The target and the callback are borrowed; see CStringBuffer for the threshold.
    explicit CStringBufferWriter(std::string& target, IStringBufferCB* callback = nullptr, std::int32_t threshold = 0);
    // Flushes what is staged into the target.
    ~CStringBufferWriter() override;

    CStringBufferWriter(const CStringBufferWriter&) = delete;
    CStringBufferWriter& operator=(const CStringBufferWriter&) = delete;

    // Appends the staged text to the target without calling the callback.
    void flush() override;
    // Characters in the target plus characters still staged.
    std::int32_t getCurrentPos() const override;
    bool isOk() const override { return true; }

    // The character itself, nothing after it.
    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeChar(char value) override;
    // "0 " or "1 ".
    ITypedWriter& writeBool(bool value) override;
    // Decimal and one space.
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    // Exponent form with six digits after the point and one space, "1.500000e+000 ".
    ITypedWriter& writeFloat(float value) override;
    ITypedWriter& writeDouble(double value) override;
    // Quoted, a backslash before each quotation mark and backslash; nothing after it.
    ITypedWriter& writeString(const std::string& value) override;
    // Base64 with a line break every 76 characters, written as a string.
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;

    // Text cannot move back: ignored.
    void setCurrentPos(std::int32_t) override {}
    // The bytes as they are; nothing for a length of 0 or less.
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

    // Size of the staging area and the fill mark from which it is handed on before a value.
    static constexpr std::size_t kStagingSize = 512;
    static constexpr std::size_t kStagingMark = 480;

private:
    void makeRoom();
    void stage(const char* text, std::size_t length);
    void stage(const std::string& text) { stage(text.data(), text.size()); }
    // The number text and the space after it.
    void stageNumber(const std::string& text);

    CStringBuffer m_buffer;
    char m_staging[kStagingSize];
    std::size_t m_staged = 0;
};

} // namespace SERI
