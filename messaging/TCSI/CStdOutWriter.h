#pragma once
// A writer that puts its record on standard output as one console line. It holds the console
// lock for its whole life, so records of different threads never mix.
#include "framework/BTI/ITypedWriter.h"

#include <cstddef>

namespace TCSI {

class CStdOutWriter : public BTI::ITypedWriter {
public:
    // Takes the console's text in place of standard output, so that a test reads the console
    // lines without taking over the process's standard output. Called under the console lock:
    // one record after the other, never two at once.
    class ISink {
    public:
        virtual void write(const char* data, std::size_t length) = 0;

    protected:
        ~ISink() = default;
    };

    // Takes the console lock; waits while another thread's console record is open.
    CStdOutWriter();
    // Ends the line, flushes and releases the console lock.
    ~CStdOutWriter() override;

    // Ends the line and flushes: a record may span several console lines.
    void flush() override;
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

    // Deleted with the registry when the last observable goes; made again on demand.
    static void deleteConsoleMutex();

    // Sends the console's text to the sink (null: standard output again) and returns the sink it
    // replaces. Waits while another thread's record is open, so no record is split between two.
    static ISink* setSink(ISink* sink);
};

} // namespace TCSI
