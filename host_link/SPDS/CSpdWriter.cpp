#include "host_link/SPDS/CSpdWriter.h"

#include "host_link/SPDS/CSpdSender.h"

namespace SPDS {

CSpdWriter::CSpdWriter(std::uint8_t type, CSpdSender& sender, SPDI::IProtokollCB* callback)
    : m_type(type), m_sender(sender), m_callback(callback)
{
}

CSpdWriter::~CSpdWriter()
{
    flush();
}

void CSpdWriter::sendMessage(std::string& bytes)
{
    m_sender.sendMessage(m_type, bytes, m_callback);
}

} // namespace SPDS
