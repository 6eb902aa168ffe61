#pragma once
// Whether any feed balance is changed: the fabric feed's Y and X balance and the upper feed's Y
// balance, each against its default (value 1 when one differs, else 0). Visible while any of the
// three has a value. Every change of one of them tells the observers.
// The screens make one per binding; whoever binds it holds its references.
// Thread: UI thread (made there; the parameter messages arrive on the thread that made it).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICSew {

class CUICSewModelBalanceFFYFFXUFY : public UIF::CUIFValueModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kBalanceX = 12;       // SEW_BALANCE_X
    static constexpr std::uint16_t kBalanceY = 13;       // SEW_BALANCE_Y
    static constexpr std::uint16_t kBalanceUpperY = 408; // SEW_BALANCE_UPPER_Y

    // Subscribes to the three balances.
    CUICSewModelBalanceFFYFFXUFY();
    ~CUICSewModelBalanceFFYFFXUFY() override = default;

    // 1 when a balance (Y, X, upper Y in this order) has a current value and a default that
    // differ, else 0.
    float getValue() override;
    float getMaximum() override { return 1.0F; }
    float getMinimum() override { return 0.0F; }
    bool isEnabled() override { return true; }
    bool isSelected() override { return getValue() != 0.0F; }
    // Whether any of the three has a current value.
    bool isVisible() override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
};

} // namespace UICSew
