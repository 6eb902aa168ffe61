#pragma once
// Switches threadless stitching (KVD_THREADLESS_STITCHING) on when the mounted tools or the
// embroidery settings need no thread (punch plate or needle; in Embroidery a cutting tool or a
// layer mode 1 to 9), and off again when they do. Entering another group of run modes (sewing,
// embroidery) only ever switches it off. Thread: the condition checks' (built there). Owned by the
// condition-check manager.
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>

namespace CCV {

class CCVThreadlessHandler : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
public:
    static constexpr std::int32_t kNoGroup = 8;

    CCVThreadlessHandler();

    // From the last published values; a parameter without a value, or of another type, leaves the
    // decision as it stands.
    bool isThreadNeeded() const;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;

private:
    void requestThreadless(bool threadless);

    std::int32_t m_modeGroup = kNoGroup;
};

} // namespace CCV
