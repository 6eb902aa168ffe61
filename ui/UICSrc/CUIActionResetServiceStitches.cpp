/*
 * Finds the maintenance slot to write from the last delivered parameter values, lets a modal
 * message box fill a local note parameter, and sends change requests only once the text has been
 * checked. No ring position is stored here: each run derives it from which slot is empty.
 */
#include "ui/UICSrc/CUIActionResetServiceStitches.h"

#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

#include <string>

namespace UICSrc {

namespace {

// The value the parameter holds in its TEMP layer or below; null when it has none (an empty
// variant is none).
PARI::VariantConstPtr resetStitchesValueOf(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull() || parameter->isNull(PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

} // namespace

std::uint16_t CUIActionResetServiceStitches::freeSlot()
{
    for (int slot = 0; slot < kMaintenanceSlots; ++slot) {
        const auto id = static_cast<std::uint16_t>(kFirstMaintenance + slot);
        // A null parameter counts as free just like one without a value, so with all five empty
        // the search gives 478.
        if (resetStitchesValueOf(PARI::CMsgPARParameterChanged::getParameter(id)).isNull()) {
            return id;
        }
    }
    return 0;
}

void CUIActionResetServiceStitches::execute(float /*argument*/)
{
    const std::uint16_t slot = freeSlot();
    if (slot == 0) {
        return;
    }
    // Wraps within the five ids: slot 480 gives 481, while slot 482 gives (4 + 1) % 5 = 0, so 478.
    const auto next =
        static_cast<std::uint16_t>(kFirstMaintenance + (slot - kFirstMaintenance + 1) % kMaintenanceSlots);

    const PARI::ParameterPtr note(new PARI::CParameter(slot));
    note->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::string())));
    if (UICUtil::IUIWinMsgBox::show(UICUtil::IUIWinMsgBox::kTypeParameter, nullptr, note, nullptr) !=
        UICUtil::IUIWinMsgBox::kResultConfirmed) {
        return;
    }
    // The box was handed this same object, so its TEMP layer is read only after the confirmation.
    const PARI::VariantConstPtr entered = resetStitchesValueOf(PARI::ParameterConstPtr(note));
    if (entered.isNull() || !entered->isString() || entered->getString().empty()) {
        return;
    }
    send(PARI::ParameterConstPtr(note));
    // Without a value, this request empties the slot that the next run's search relies on.
    send(PARI::ParameterConstPtr(new PARI::CParameter(next)));
    const PARI::ParameterPtr counter(new PARI::CParameter(kStitchesOverMaintenance));
    counter->setTempValue(PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})));
    send(PARI::ParameterConstPtr(counter));
}

} // namespace UICSrc
