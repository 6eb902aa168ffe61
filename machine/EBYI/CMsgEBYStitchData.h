#pragma once
// The stitch data of the design to stitch, for the embroidery module (outside this system, so no
// receiver takes it here). The data go by reference inside the process; written out (the message
// gateway's forward to a PC that plays the unit) the message gives the stitch count and the layer
// records' stitch ranges, while a message built by class name carries none. Built on the sending
// thread, read on the receivers'.
#include "framework/MMU/CRcPtr.h"
#include "machine/EBYI/CEBYStitches.h"
#include "messaging/MSGI/MsgClass.h"

#include <utility>

namespace EBYI {

class CMsgEBYStitchData : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgEBYStitchData, onMsgEBYStitchData)

    CMsgEBYStitchData() = default;
    explicit CMsgEBYStitchData(MMU::CRcPtr<CEBYStitches> stitches) : m_stitches(std::move(stitches)) {}

    // A new reference to the stitch data; empty for a message built by class name.
    MMU::CRcPtr<CEBYStitches> getStitches() const { return m_stitches; }

private:
    MMU::CRcPtr<CEBYStitches> m_stitches;
};

} // namespace EBYI
