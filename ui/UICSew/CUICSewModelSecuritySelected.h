#pragma once
// Selected while a needle or stitch plate other than the default one is chosen: the stitch-plate
// width, the needle width, the stitch-plate name or the needle name differs from its default.
// The window adapter makes a new one for each request; whoever binds it holds its references.
// Thread: UI thread (made there; the parameter messages arrive on the thread that made it).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstdint>

namespace UICSew {

class CUICSewModelSecuritySelected : public UIF::CUIFPresentationModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kStitchPlateWidth = 67; // KVD_STITCH_PLATE_WIDTH
    static constexpr std::uint16_t kNeedleWidth = 65;      // KVD_NEEDLE_WIDTH
    static constexpr std::uint16_t kStitchPlateName = 525; // KVD_STITCH_PLATE_NAME
    static constexpr std::uint16_t kNeedleName = 534;      // KVD_NEEDLE_NAME

    // Subscribes to the four parameters.
    CUICSewModelSecuritySelected();
    ~CUICSewModelSecuritySelected() override = default;

    bool isSelected() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
};

} // namespace UICSew
