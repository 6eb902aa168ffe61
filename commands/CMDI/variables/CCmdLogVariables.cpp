#include "commands/CMDI/variables/CCmdLogVariables.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/variables/ScriptOutputSupport.h"
#include "commands/CMDI/variables/VariableCommandSupport.h"
#include "messaging/TCS/CLogToFileWriter.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/NumberText.h"

#include <cstdint>

namespace CMDI {

// A record's buffer holds the text, its NUL and the room the writer keeps free (see the log-file
// writer's NOTE 1): a string of this length is the longest it takes.
const std::size_t CCmdLogVariables::CLogContext::kMaxLineLength = TCS::CLogToFileWriter::kLineSize - 2;

void CCmdLogVariables::registerClass()
{
    ICmdFactory::getInstance()->registerCreator(kClassName, &cmdCreatorOf<CCmdLogVariables>);
}

CCmdLogVariables::CCmdLogVariables() = default;

CCmdLogVariables::~CCmdLogVariables() = default;

void CCmdLogVariables::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "FileName", m_fileName);
    SERI::addSimple(context, "Variables", m_variables);
    SERI::addOptional(context, "NewLine", m_newLine, true);
}

void CCmdLogVariables::doExecute()
{
    const std::vector<std::string> names = splitVariableNames(m_variables);
    const CCmdSession::CVariableContext* variables = variablesOf(*this, false);
    CCmdSession* session = getSession();
    if (variables == nullptr || session == nullptr) {
        notifyFailed("error context");
        return;
    }
    CLogContext& log = session->getContext<CLogContext>();
    if (!g_trace.isLogToFileEnabled()) {
        notifySuccessful();
        return;
    }
    for (const std::string& name : names) {
        double value = 0;
        if (variables->getVariable(name, value)) {
            log.writeVariableValue(value);
        } else {
            log.writeString(name);
        }
    }
    const std::size_t length = log.getPendingLine().size();
    if (length > CLogContext::kMaxLineLength) {
        // A record takes no more: the line would be lost without a word (see NOTE 1).
        log.clear();
        notifyFailed("Log line of " + std::to_string(length) + " characters is longer than " +
                     std::to_string(CLogContext::kMaxLineLength) + ", dropped");
        return;
    }
    if (m_newLine) {
        TCSI::CWriterHandle writer = g_trace.getLogFileWriter(m_fileName.c_str());
        writer->writeString(log.getPendingLine());
        log.clear();
    }
    notifySuccessful();
}

CCmdLogVariables::CLogContext::CLogContext() : m_writer(m_pendingLine) {}

CCmdLogVariables::CLogContext::~CLogContext() = default;

const std::string& CCmdLogVariables::CLogContext::getPendingLine()
{
    m_writer.flush();
    return m_pendingLine;
}

void CCmdLogVariables::CLogContext::clear()
{
    m_writer.flush();
    m_pendingLine.clear();
}

void CCmdLogVariables::CLogContext::flush()
{
    m_writer.flush();
}

std::int32_t CCmdLogVariables::CLogContext::getCurrentPos() const
{
    return m_writer.getCurrentPos();
}

void CCmdLogVariables::CLogContext::writeVariableValue(double value)
{
    append(formatVariableValue(value));
    appendSeparator();
}

void CCmdLogVariables::CLogContext::append(const std::string& text)
{
    m_writer.writeBlock(text.data(), static_cast<std::int32_t>(text.size()));
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeLong(std::int32_t value)
{
    append(SERI::formatLong(value));
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeDouble(double value)
{
    append(SERI::formatDouble("%.2f", value));
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeString(const std::string& value)
{
    append(value);
    appendSeparator();
    append(" ");
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeUChar(unsigned char value)
{
    m_writer.writeUChar(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeChar(char value)
{
    m_writer.writeChar(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeByteArray(const BTI::CByteArray& value)
{
    m_writer.writeByteArray(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeUShort(std::uint16_t value)
{
    m_writer.writeUShort(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeULong(std::uint32_t value)
{
    m_writer.writeULong(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeShort(std::int16_t value)
{
    m_writer.writeShort(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeFloat(float value)
{
    m_writer.writeFloat(value);
    appendSeparator();
    return *this;
}

BTI::ITypedWriter& CCmdLogVariables::CLogContext::writeBool(bool value)
{
    m_writer.writeBool(value);
    appendSeparator();
    return *this;
}

} // namespace CMDI

// NOTE 1: a record of a log file holds at most kMaxLineLength characters, and the log-file writer
// drops a longer text whole and silently. A script that appends without "NewLine" (in a repeat,
// say) would also grow the pending line without end. The line is therefore bounded by what a
// record takes: a command whose values make it longer fails with an Error trace, and the pending
// line is emptied so that the following lines start afresh.
