#pragma once
// The PC's acknowledgement of a notification: a "Status" message whose "Result" says whether
// the PC took it. It does nothing when executed and sends no reply. Thread: the host service's.
#include "host_link/ADX/CCmdBase.h"

namespace ADX {

class CCmdHostAcknowledge : public CCmdBase {
public:
    static const char* const kName;

    // Reads the body: "Result" is "true" or "false"; other texts and tags are warned about.
    CCmdHostAcknowledge(BTI::ITypedReader& reader, std::uint32_t bodyLength);

    bool execute() override { return true; }
    const char* getName() const override { return kName; }
    std::string& getReply() override { return reply(); }
    bool isAsynchronous() const override { return false; }

    bool isAcknowledged() const { return m_acknowledged; }

private:
    bool m_acknowledged = false;
};

} // namespace ADX
