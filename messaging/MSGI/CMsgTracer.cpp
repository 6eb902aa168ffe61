#include "messaging/MSGI/CMsgTracer.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/MSGI/IMsgReceiver.h"
#include "messaging/MSGI/IMsgSender.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISimpleAttribute.h"

#include <cstring>

namespace MSGI {

CMsgTracer::CMsgTracer(TCSI::CTraceObservable* observable) : m_observable(observable) {}

CMsgTracer::~CMsgTracer() = default;

void CMsgTracer::traceReceived(IMessage* message, IMsgReceiver* receiver)
{
    if (m_observable == nullptr || !m_observable->isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    m_observable->getWriter(TCSI::kTraceInfo, TCSI::kCategoryIn)
        ->writeLong(static_cast<std::int32_t>(message->getSerialNumber()))
        .writeCString("     ")
        .writeString(receiver->getName())
        .writeCString(": processed after ")
        .writeLong(static_cast<std::int32_t>(message->getElapsedTime()))
        .writeCString(" microseconds");
}

void CMsgTracer::traceSent(IMessage* message)
{
    if (m_observable == nullptr || !m_observable->isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    std::string rendered;
    {
        SERI::CStringBufferWriter writer(rendered);
        CMsg2TraceStreamer streamer(&writer);
        streamer.writeComplexType(*message);
    } // the writer hands what it staged to the string here
    writeSentRecord(*m_observable, *message, TCSI::kCategoryOut, rendered);
}

void CMsgTracer::writeSentRecord(TCSI::CTraceObservable& observable, const IMessage& message,
                                 TCSI::TraceCategory category, const std::string& text)
{
    if (!observable.isEnabled(TCSI::kTraceInfo)) {
        return;
    }
    // A held message goes out at the release with the name kept when it was held: its sender
    // may be gone by then.
    static const std::string noSender;
    const std::string* senderName = message.getKeptSenderName();
    if (senderName == nullptr) {
        senderName = message.getSender() != nullptr ? &message.getSender()->getName() : &noSender;
    }
    observable.lineIn(TCSI::kTraceInfo, category, static_cast<std::int32_t>(message.getSerialNumber()), " >>> ",
                      *senderName, ": ", text);
}

CMsgTracer::CMsg2TraceStreamer::CMsg2TraceStreamer(BTI::ITypedWriter* writer) : m_writer(writer)
{
    m_context.setStreamer(this);
}

BTI::ITypedWriter& CMsgTracer::CMsg2TraceStreamer::writer() const
{
    TCSI_ASSERT(m_writer != nullptr);
    return *m_writer;
}

std::int32_t CMsgTracer::CMsg2TraceStreamer::getCurrentPos() const
{
    return writer().getCurrentPos();
}

bool CMsgTracer::CMsg2TraceStreamer::isGood() const
{
    return getStatus() == SERI::kStreamGood && m_writer != nullptr && m_writer->isOk();
}

void CMsgTracer::CMsg2TraceStreamer::setCurrentPos(std::int32_t position)
{
    writer().setCurrentPos(position);
}

void CMsgTracer::CMsg2TraceStreamer::flush()
{
    writer().flush();
}

void CMsgTracer::CMsg2TraceStreamer::writeRaw(const std::uint8_t* data, std::uint32_t length)
{
    writer().writeBytes(data, static_cast<std::int32_t>(length));
}

void CMsgTracer::CMsg2TraceStreamer::writeComplexType(SERI::IComplexType& object)
{
    writeIndentation();
    writeText(object.getName());
    ++m_depth;
    object.writeTo(*this);
    --m_depth;
    writeIndentation();
}

void CMsgTracer::CMsg2TraceStreamer::writeSimpleAttribute(SERI::ISimpleAttribute& attribute)
{
    writeIndentation();
    writeText(attribute.getName());
    writeText("=");
    attribute.writeTo(*this);
}

void CMsgTracer::CMsg2TraceStreamer::writeComplexAttribute(SERI::CComplexAttribute& attribute)
{
    writeIndentation();
    if (attribute.isDynamic() && attribute.isNull()) {
        return;
    }
    writeText(attribute.getName());
    attribute.writeTo(*this); // the nested attributes, at this same depth
}

void CMsgTracer::CMsg2TraceStreamer::writeCollection(SERI::ICollectionAttribute&)
{
    // Collections and maps stay out of message traces.
}

void CMsgTracer::CMsg2TraceStreamer::writeChar(char value)
{
    if (writer().isOk()) {
        m_writer->writeChar(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeByteArray(const BTI::CByteArray& value)
{
    if (writer().isOk()) {
        m_writer->writeByteArray(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeBool(bool value)
{
    if (writer().isOk()) {
        m_writer->writeBool(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeUChar(unsigned char value)
{
    if (writer().isOk()) {
        m_writer->writeUChar(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeString(const std::string& value)
{
    if (writer().isOk()) {
        m_writer->writeString(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeDouble(double value)
{
    if (writer().isOk()) {
        m_writer->writeDouble(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeFloat(float value)
{
    if (writer().isOk()) {
        m_writer->writeFloat(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeLong(std::int32_t value)
{
    if (writer().isOk()) {
        m_writer->writeLong(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeULong(std::uint32_t value)
{
    if (writer().isOk()) {
        m_writer->writeULong(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeShort(std::int16_t value)
{
    if (writer().isOk()) {
        m_writer->writeShort(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeUShort(std::uint16_t value)
{
    if (writer().isOk()) {
        m_writer->writeUShort(value);
    }
}

void CMsgTracer::CMsg2TraceStreamer::writeText(const char* text)
{
    writer().writeBlock(text, static_cast<std::int32_t>(std::strlen(text)));
}

void CMsgTracer::CMsg2TraceStreamer::writeIndentation()
{
    for (std::int32_t i = 0; i < m_depth; ++i) {
        writeText("  ");
    }
}

} // namespace MSGI
