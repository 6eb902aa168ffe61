#pragma once
// Asks the emulator to set one item to a fixed value when the pen goes down or up on its widget
// (bound as a pen-down or pen-up action; the position is not used).
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <string>

namespace UICSim {

class CUISimActionPressedChangePFEItemValue : public UIF::IUIFActionPosCB,
                                              public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    CUISimActionPressedChangePFEItemValue(const std::string& itemName, double value);

    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    std::string m_itemName;
    double m_value;
};

} // namespace UICSim
