#pragma once
// A writer that drops its record: used while no trace controller exists.
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/PooledClass.h"

#include <cstddef>

namespace TCSI {

class CNullWriter : public BTI::ITypedWriter {
public:
    // Blocks come from a paged pool of the class's own size; any other size is a fatal error.
    MMU_PAGED_POOLED_CLASS

    void flush() override {}
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }
    ITypedWriter& writeUChar(unsigned char) override { return *this; }
    ITypedWriter& writeCString(const char*) override { return *this; }
    ITypedWriter& writeByteArray(const BTI::CByteArray&) override { return *this; }
    ITypedWriter& writeUShort(std::uint16_t) override { return *this; }
    ITypedWriter& writeULong(std::uint32_t) override { return *this; }
    ITypedWriter& writeString(const std::string&) override { return *this; }
    ITypedWriter& writeShort(std::int16_t) override { return *this; }
    ITypedWriter& writeLong(std::int32_t) override { return *this; }
    ITypedWriter& writeFloat(float) override { return *this; }
    ITypedWriter& writeDouble(double) override { return *this; }
    ITypedWriter& writeChar(char) override { return *this; }
    ITypedWriter& writeBool(bool) override { return *this; }
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char*, std::int32_t) override {}
    void writeBytes(const std::uint8_t*, std::int32_t) override {}
};

} // namespace TCSI
