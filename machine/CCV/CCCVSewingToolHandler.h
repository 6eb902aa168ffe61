#pragma once
// Combines the width ranges of the mounted stitch plate, presser foot and needle into the allowed
// needle-penetration range, the allowed needle-bar range and the needle-bar barrier, publishes
// them, and reports "AdequateSewingTool": fulfilled while the needle bar has at least one allowed
// position. Recomputed from the last published values whenever one of the four width parameters
// changes. Thread: the condition checks' (built there). Owned by the condition-check manager.
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

namespace CCV {

class CCCVSewingToolHandler : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    // Subscribes to the width ranges and the foot's barrier; computes nothing yet.
    CCCVSewingToolHandler();

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Publishes the three results and the item; without the plate's or the foot's ranges it
    // publishes nothing.
    void calculateSewingRanges();
};

} // namespace CCV
