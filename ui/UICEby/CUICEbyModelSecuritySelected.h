#pragma once
// The safety hint of the embroidery windows: selected while the mounted stitch plate is not one
// that embroidery allows, or while the needle differs from its default. It keeps no state: every
// question reads the last announced parameter values, and every announcement of one of its three
// parameters makes the observers ask again.
// The window adapter makes a new one on each request; whoever binds it holds its references.
// Thread: the UI thread (made there; the parameter messages arrive on the thread that made it).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICEby {

class CUICEbyModelSecuritySelected : public UIF::CUIFPresentationModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kStitchPlateName = 525; // KVD_STITCH_PLATE_NAME
    static constexpr std::uint16_t kNeedleName = 534;      // KVD_NEEDLE_NAME
    static constexpr std::uint16_t kUseCuttingTool = 495;  // EBY_USE_CUTTING_TOOL

    // Subscribes to the three parameters.
    CUICEbyModelSecuritySelected();
    // The receiver unsubscribes from every id.
    ~CUICEbyModelSecuritySelected() override = default;

    // A plate other than "CUT" and "STEP_CUT" (and, without a cutting step, "ZZ0"); with an
    // allowed plate or none, a needle name other than its default.
    bool isSelected() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
};

} // namespace UICEby
