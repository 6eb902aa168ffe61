#pragma once
// Resets the service stitch counter with a maintenance note. The five maintenance parameters
// SRC_MAINTENANCE1 to SRC_MAINTENANCE5 form a ring that always keeps one slot free: the first slot
// without a value takes the note, typed by the user into a text-entry message box, and the slot
// after it (cyclically) is cleared, so the ring holds the last four notes. A confirmed, non-empty
// note sends, in this order, the slot's change request with the text, the next slot's without a
// value, and KVD_STITCHES_OVER_MAINTENANCE = 0. With no free slot, a cancelled box or an empty
// note nothing is sent.
// Thread: the UI thread (the box runs its modal loop there). Counted (the widget that binds it
// holds it).
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "ui/UICI/IUIAction.h"

#include <cstdint>

namespace UICSrc {

class CUIActionResetServiceStitches : public UICI::IUIAction,
                                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // SRC_MAINTENANCE1; the other four follow.
    static constexpr std::uint16_t kFirstMaintenance = 478;
    static constexpr int kMaintenanceSlots = 5;
    // KVD_STITCHES_OVER_MAINTENANCE.
    static constexpr std::uint16_t kStitchesOverMaintenance = 252;

    void execute(float argument) override;

    // The slot that takes the next note: the first maintenance id whose last delivered value has
    // none in the TEMP layer or below; 0 when all five hold one.
    static std::uint16_t freeSlot();
};

} // namespace UICSrc
