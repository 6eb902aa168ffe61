#pragma once
// The text of a trace line: every value written as the console shows it (numbers in decimal,
// floating values in the stream's default notation, a boolean as "1" or "0", bytes unformatted).
// The derived writer decides where the characters go and what a flush means. Used by one thread
// at a time, for one record.
#include "framework/BTI/ITypedWriter.h"

#include <cstddef>

namespace TCSI {

class CTextWriter : public BTI::ITypedWriter {
public:
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }
    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeCString(const char* text) override;
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    ITypedWriter& writeString(const std::string& value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    ITypedWriter& writeFloat(float value) override;
    ITypedWriter& writeDouble(double value) override;
    ITypedWriter& writeChar(char value) override;
    ITypedWriter& writeBool(bool value) override;
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

protected:
    CTextWriter() = default;

    // Every character of the line goes through here; length is never 0.
    virtual void put(const char* data, std::size_t length) = 0;

private:
    template <class... Values>
    void putFormatted(const char* format, Values... values);
};

} // namespace TCSI
