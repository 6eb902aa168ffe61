#pragma once
// Asks the sewing user interface to select the stitch pattern of number "Nr" from its pattern
// catalogs. No component sends it; it arrives by name from a script or the PC link. Built on the
// sending thread, read on the receivers'.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace SWCI {

class CMsgSWCSelectPattern : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgSWCSelectPattern, onMsgSWCSelectPattern)

    CMsgSWCSelectPattern() = default;
    explicit CMsgSWCSelectPattern(std::int32_t nr) : m_nr(nr) {}

    std::int32_t getNr() const { return m_nr; }

private:
    std::int32_t m_nr = 0;
};

} // namespace SWCI
