#include "commands/CMDI/core/CTracer.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

namespace CMDI {

ICmd::CTracer::CTracer(const ICmd* command) : m_command(command)
{
    TCSI_ASSERT(command != nullptr);
}

void ICmd::CTracer::traceExecuting() const
{
    write(TCSI::kTraceInfo, "executing:  ");
}

void ICmd::CTracer::traceSuccessful() const
{
    write(TCSI::kTraceInfo, "successful: ");
}

void ICmd::CTracer::traceFailed() const
{
    write(TCSI::kTraceWarning, "failed:     ");
}

void ICmd::CTracer::write(std::int32_t level, const char* word) const
{
    TCSI::CTraceObservable& observable = m_command->getTraceObservable();
    if (!observable.isEnabled(level)) {
        return;
    }
    CCmdSession* session = m_command->getSession();
    const std::int32_t active = session != nullptr ? session->getActiveCount() : 0;
    std::string line(3 * static_cast<std::size_t>(active), ' ');
    line += word;
    CMsg2TraceStreamer streamer(m_command->traceNestedCommands());
    // Writing visits the attributes through serialize, which is not const.
    streamer.writeCommand(const_cast<ICmd&>(*m_command));
    line += streamer.getText();
    observable.line(level, line);
}

ICmd::CTracer::CMsg2TraceStreamer::CMsg2TraceStreamer(bool nestedCommands)
    : m_nestedCommands(nestedCommands), m_writer(m_text)
{
    m_context.setStreamer(this);
}

void ICmd::CTracer::CMsg2TraceStreamer::writeCommand(ICmd& command)
{
    writeComplexType(command);
}

const std::string& ICmd::CTracer::CMsg2TraceStreamer::getText()
{
    m_writer.flush();
    return m_text;
}

void ICmd::CTracer::CMsg2TraceStreamer::writeComplexType(SERI::IComplexType& object)
{
    m_writer.writeBlock(object.getName(), static_cast<std::int32_t>(std::char_traits<char>::length(object.getName())));
    ++m_depth;
    writeAttributes(object);
    --m_depth;
}

void ICmd::CTracer::CMsg2TraceStreamer::writeSimpleAttribute(SERI::ISimpleAttribute& attribute)
{
    writeIndentation();
    const std::string head = std::string(attribute.getName()) + "=";
    m_writer.writeBlock(head.data(), static_cast<std::int32_t>(head.size()));
    attribute.writeTo(*this);
}

void ICmd::CTracer::CMsg2TraceStreamer::writeComplexAttribute(SERI::CComplexAttribute& attribute)
{
    writeIndentation();
    SERI::IComplexType* object = attribute.getObject();
    if (!m_nestedCommands || object == nullptr) {
        return;
    }
    const std::string head = std::string(attribute.getName()) + ": " + object->getName();
    m_writer.writeBlock(head.data(), static_cast<std::int32_t>(head.size()));
    writeAttributes(*object);
}

void ICmd::CTracer::CMsg2TraceStreamer::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    m_writer.writeBytes(data, static_cast<std::int32_t>(length));
}

void ICmd::CTracer::CMsg2TraceStreamer::writeIndentation()
{
    const std::string blanks(2 * static_cast<std::size_t>(m_depth), ' ');
    m_writer.writeBlock(blanks.data(), static_cast<std::int32_t>(blanks.size()));
}

void ICmd::CTracer::CMsg2TraceStreamer::writeAttributes(SERI::IComplexType& object)
{
    object.writeTo(*this);
}

} // namespace CMDI
