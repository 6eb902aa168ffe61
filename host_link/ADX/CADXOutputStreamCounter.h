#pragma once
// A writer that writes nothing and counts the bytes that the data-exchange stream would send for
// each value, so that a streamed object's size is known before its frame's length is written.
// Used once per object by the host service's thread.
#include "framework/BTI/ITypedWriter.h"

#include <cstdint>

namespace ADX {

class CADXOutputStreamCounter : public BTI::ITypedWriter {
public:
    CADXOutputStreamCounter() = default;

    std::uint32_t getCount() const { return m_count; }
    void setCount(std::uint32_t count) { m_count = count; }

    void flush() override {}
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(m_count); }
    bool isOk() const override { return true; }

    ITypedWriter& writeUChar(unsigned char value) override;
    ITypedWriter& writeCString(const char* text) override;
    // The length of the Base64 text with CR LF after every 76 characters.
    ITypedWriter& writeByteArray(const BTI::CByteArray& value) override;
    // Numbers count as their text followed by a blank.
    ITypedWriter& writeUShort(std::uint16_t value) override;
    ITypedWriter& writeULong(std::uint32_t value) override;
    // A string counts with its two quotes.
    ITypedWriter& writeString(const std::string& value) override;
    ITypedWriter& writeShort(std::int16_t value) override;
    ITypedWriter& writeLong(std::int32_t value) override;
    ITypedWriter& writeFloat(float value) override;
    ITypedWriter& writeDouble(double value) override;
    ITypedWriter& writeChar(char value) override;
    ITypedWriter& writeBool(bool value) override;

    void setCurrentPos(std::int32_t position) override { m_count = static_cast<std::uint32_t>(position); }
    void writeBlock(const char* data, std::int32_t length) override;
    void writeBytes(const std::uint8_t* data, std::int32_t length) override;

private:
    void add(std::size_t count) { m_count += static_cast<std::uint32_t>(count); }

    std::uint32_t m_count = 0;
};

} // namespace ADX
