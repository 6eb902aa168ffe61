#include "host_link/ADX/CCommandProxy.h"

#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CCommandFactory.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/CProxyCommand.h"

namespace ADX {

CCommandProxy::CCommandProxy(IDataReceivedCB* callback, CADXMsgBusClient* busClient)
    : m_stream(std::make_unique<CADXInputStream>(callback)), m_factory(std::make_unique<CCommandFactory>(busClient))
{
}

CCommandProxy::~CCommandProxy() = default;

std::unique_ptr<CCmdBase> CCommandProxy::fetchCommand()
{
    if (!m_stream->readNextMessage()) {
        return nullptr;
    }
    return std::unique_ptr<CCmdBase>(m_factory->createCommand(*m_stream, m_stream->getMessageSize()));
}

void CCommandProxy::armReceiveNotification()
{
    m_stream->armReceiveNotification();
}

void CCommandProxy::sendRecord(const CProxyCommand& record)
{
    std::string message;
    record.writeTo(message);
    sendString(message);
}

void CCommandProxy::sendString(const std::string& message)
{
    sendHeader(static_cast<std::uint32_t>(message.size()));
    m_stream->writeString(message, true);
}

void CCommandProxy::sendObject(std::uint32_t frameLength, const std::string& header, CCmdBase& command)
{
    sendHeader(frameLength);
    m_stream->writeString(header, false);
    m_stream->writeObject(command, true);
}

void CCommandProxy::sendRaw(const void* data, std::size_t count)
{
    m_stream->writeRaw(data, count, true);
}

void CCommandProxy::sendHeader(std::uint32_t frameLength)
{
    std::string header;
    CMessage::appendLong(header, CADXInputStream::kSignature);
    CMessage::appendLong(header, frameLength);
    m_stream->writeString(header, false);
}

} // namespace ADX
