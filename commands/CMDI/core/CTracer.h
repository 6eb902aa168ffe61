#pragma once
// The trace lines of a command's start and outcome, and the one-line text of a command that they
// and the session's running-command text show. Package-internal. Thread: the caller's.
#include "commands/CMDI/core/ICmd.h"
#include "serialisation/SERI/CSContext.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdint>
#include <string>

namespace CMDI {

// Writes "executing:  ", "successful: " or "failed:     " and the command's text, indented by
// three blanks per active command of the session, on the session's observable (else "CMDI"),
// when that observable is enabled for the line's level. Lives for one line; borrows the command.
class ICmd::CTracer {
public:
    class CMsg2TraceStreamer;

    // A null command is a programming error (assertion).
    explicit CTracer(const ICmd* command);

    // Level Info.
    void traceExecuting() const;
    // Level Info.
    void traceSuccessful() const;
    // Level Warning.
    void traceFailed() const;

private:
    void write(std::int32_t level, const char* word) const;

    const ICmd* m_command;
};

// Writes a command on one line: its class name, then each simple attribute as two blanks per
// depth, the name, "=" and the value in the text value form (numbers and flags followed by a
// blank, texts quoted). A nested command shows as two blanks per depth and, when nested commands
// are shown, the attribute name, ": ", its class name and its own attributes at the same depth.
// Collections show nothing.
class ICmd::CTracer::CMsg2TraceStreamer : public SERI::IOutputStreamer {
public:
    explicit CMsg2TraceStreamer(bool nestedCommands);

    // Writes the command as its trace line shows it; to be called once.
    void writeCommand(ICmd& command);
    // What was written.
    const std::string& getText();

    // IStreamer
    void endObject() override {}
    SERI::ISerContext& getContext() override { return m_context; }
    std::int32_t getCurrentPos() const override { return m_writer.getCurrentPos(); }
    bool isGood() const override { return getStatus() == SERI::kStreamGood; }
    void setCurrentPos(std::int32_t) override {}

    // IOutputStreamer
    void flush() override { m_writer.flush(); }
    void writeChar(char value) override { m_writer.writeChar(value); }
    void writeByteArray(const BTI::CByteArray& value) override { m_writer.writeByteArray(value); }
    void writeBool(bool value) override { m_writer.writeBool(value); }
    void writeUChar(unsigned char value) override { m_writer.writeUChar(value); }
    void writeString(const std::string& value) override { m_writer.writeString(value); }
    void writeDouble(double value) override { m_writer.writeDouble(value); }
    void writeFloat(float value) override { m_writer.writeFloat(value); }
    void writeLong(std::int32_t value) override { m_writer.writeLong(value); }
    void writeULong(std::uint32_t value) override { m_writer.writeULong(value); }
    void writeShort(std::int16_t value) override { m_writer.writeShort(value); }
    void writeUShort(std::uint16_t value) override { m_writer.writeUShort(value); }
    void writeComplexAttribute(SERI::CComplexAttribute& attribute) override;
    void writeSimpleAttribute(SERI::ISimpleAttribute& attribute) override;
    void writeCollection(SERI::ICollectionAttribute&) override {}
    void writeComplexType(SERI::IComplexType& object) override;
    void writeRaw(const std::uint8_t* data, std::uint32_t length) override;

private:
    void writeIndentation();
    void writeAttributes(SERI::IComplexType& object);

    std::int32_t m_depth = 0;
    bool m_nestedCommands;
    std::string m_text;
    SERI::CStringBufferWriter m_writer;
    SERI::CSContext m_context;
};

} // namespace CMDI
