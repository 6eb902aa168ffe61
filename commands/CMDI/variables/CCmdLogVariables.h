#pragma once
// Writes variable values as comma-separated lines into a log file of the trace system. The
// values are appended to the session's pending log line; with "NewLine" set the whole pending
// line, also what earlier commands of the session left pending, goes as one record to the log
// file "FileName". Nothing is appended or written while the trace system does not log to files.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdContext.h"
#include "framework/BTI/ITypedWriter.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <cstddef>
#include <string>

namespace CMDI {

class CCmdLogVariables : public ICmd {
public:
    class CLogContext;

    static constexpr const char* kClassName = "CCmdLogVariables";
    static void registerClass();

    CCmdLogVariables();
    ~CCmdLogVariables() override;

    const char* getName() const override { return kClassName; }
    // "FileName": text; "Variables": names separated by blanks; "NewLine": flag, optional,
    // default true.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_fileName;
    std::string m_variables;
    bool m_newLine = true;
};

// The pending log line of one session. As a typed writer it appends each value as text followed
// by ", ": a 32-bit whole number "%d", a double "%.2f", a string as it is and one more blank; the
// other kinds in the string-buffer writer's text form. Raw blocks of bytes are ignored. A
// variable's value goes in as output lines show it: whole values as whole numbers.
// Thread: the session's. Owned by its session; a line still pending when the session ends is
// dropped with it.
class CCmdLogVariables::CLogContext : public ICmdContext, public BTI::ITypedWriter {
public:
    // The longest line that fits one record of a log file.
    static const std::size_t kMaxLineLength;

    CLogContext();
    ~CLogContext() override;

    CLogContext(const CLogContext&) = delete;
    CLogContext& operator=(const CLogContext&) = delete;

    // The line so far, everything written included.
    const std::string& getPendingLine();
    // Empties the pending line.
    void clear();
    // Appends a variable's value in the form of the script output lines (formatVariableValue:
    // "%d" for a whole value, else "%.2f"), then ", ".
    void writeVariableValue(double value);

    void flush() override;
    std::int32_t getCurrentPos() const override;
    bool isOk() const override { return true; }

    ITypedWriter& writeUChar(unsigned char value) override;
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

    // A log line is text: position changes and raw blocks are ignored.
    void setCurrentPos(std::int32_t) override {}
    void writeBlock(const char*, std::int32_t) override {}
    void writeBytes(const std::uint8_t*, std::int32_t) override {}

private:
    // Appends the text as it is.
    void append(const std::string& text);
    void appendSeparator() { append(m_separator); }

    const std::string m_separator = ", ";
    std::string m_pendingLine;
    SERI::CStringBufferWriter m_writer;
};

} // namespace CMDI
