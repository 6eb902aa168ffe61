/*
 * Turns the writes of a trace record into a list of strings that a test can compare in order. The
 * controller creates a new writer on each request, and all of them append to the controller's one
 * list, so successive records follow each other there without a separator. The writers keep only a
 * pointer to that list, so the controller must outlive them.
 */
#pragma once
// A typed writer that records every call as text, for checking what a trace writer lays down, and
// a trace controller whose monitor is connected, which hands out such writers.
#include "framework/BTI/CByteArray.h"
#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCS/CConsoleTraceController.h"

#include <string>
#include <vector>

namespace tracetest {

class RecordingWriter : public BTI::ITypedWriter {
public:
    explicit RecordingWriter(std::vector<std::string>* calls) : m_calls(calls) {}
    void flush() override { add("flush"); }
    // The position stays 0 and setCurrentPos records nothing, so a value written after moving back
    // shows up as one more entry at the end.
    std::int32_t getCurrentPos() const override { return 0; }
    bool isOk() const override { return true; }
    ITypedWriter& writeUChar(unsigned char v) override { return add("UChar " + std::to_string(v)); }
    // The text must not be null, since it is appended to a std::string.
    ITypedWriter& writeCString(const char* v) override { return add(std::string("CString ") + v); }
    ITypedWriter& writeByteArray(const BTI::CByteArray& v) override
    {
        // Only the size is kept: two arrays of equal length but different content give the same
        // entry.
        return add("ByteArray " + std::to_string(v.getSize()));
    }
    ITypedWriter& writeUShort(std::uint16_t v) override { return add("UShort " + std::to_string(v)); }
    ITypedWriter& writeULong(std::uint32_t v) override { return add("ULong " + std::to_string(v)); }
    ITypedWriter& writeString(const std::string& v) override { return add("String " + v); }
    ITypedWriter& writeShort(std::int16_t v) override { return add("Short " + std::to_string(v)); }
    ITypedWriter& writeLong(std::int32_t v) override { return add("Long " + std::to_string(v)); }
    // std::to_string prints six decimals, so 1.5f is recorded as "Float 1.500000".
    ITypedWriter& writeFloat(float v) override { return add("Float " + std::to_string(v)); }
    ITypedWriter& writeDouble(double v) override { return add("Double " + std::to_string(v)); }
    ITypedWriter& writeChar(char v) override { return add("Char " + std::to_string(static_cast<int>(v))); }
    ITypedWriter& writeBool(bool v) override { return add(std::string("Bool ") + (v ? "1" : "0")); }
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char*, std::int32_t length) override { add("Block " + std::to_string(length)); }
    void writeBytes(const std::uint8_t*, std::int32_t length) override { add("Bytes " + std::to_string(length)); }

private:
    // Returning the writer itself lets chained writes land in the same list, in call order.
    ITypedWriter& add(const std::string& call)
    {
        m_calls->push_back(call);
        return *this;
    }
    std::vector<std::string>* m_calls;
};

// A controller that says the monitor is connected: every record goes to a recording writer, with
// the time stamp "12.045 ".
class MonitorController : public TCS::CConsoleTraceController {
public:
    bool isConnected() const override { return true; }
    TCSI::CWriterHandle createTraceWriter() override { return TCSI::CWriterHandle(new RecordingWriter(&calls)); }
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override
    {
        seconds = 12;
        milliseconds = 45;
    }
    // Nothing here empties the list, so entries accumulate over the controller's life.
    std::vector<std::string> calls;
};

} // namespace tracetest
