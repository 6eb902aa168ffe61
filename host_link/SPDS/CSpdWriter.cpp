#include "host_link/SPDS/CSpdWriter.h"

#include "host_link/SPDS/CSpdSender.h"

namespace SPDS {

CSpdWriter::CSpdWriter(std::uint8_t type, CSpdSender& sender, SPDI::IProtokollCB* callback)
    : m_writer(m_buffer), m_type(type), m_sender(sender), m_callback(callback)
{
}

CSpdWriter::~CSpdWriter()
{
    flush();
}

void CSpdWriter::flush()
{
    m_writer.flush();
    if (m_buffer.empty()) {
        return;
    }
    m_sender.sendMessage(m_type, m_buffer, m_callback);
    m_buffer.clear();
}

} // namespace SPDS
