#include "host_link/SPDS/CSpdWriter.h"

#include "host_link/SPDS/CSpdCallbackGate.h"
#include "host_link/SPDS/CSpdSender.h"

#include <utility>

namespace SPDS {

CSpdWriter::CSpdWriter(std::uint8_t type, std::shared_ptr<CSpdSender> sender,
                       std::shared_ptr<CSpdCallbackGate> callback)
    : m_type(type), m_sender(std::move(sender)), m_callback(std::move(callback))
{
}

CSpdWriter::~CSpdWriter()
{
    flush();
}

void CSpdWriter::sendMessage(std::string& bytes)
{
    // The buffer is emptied after the hand-over: its bytes move into the send job.
    m_sender->sendMessage(m_type, std::move(bytes), m_callback);
}

void CSpdWriter::sendMessageWithBody(std::string& bytes, BTI::CByteBlock& body)
{
    m_sender->sendMessageWithBody(m_type, std::move(bytes), std::move(body), m_callback);
}

} // namespace SPDS
