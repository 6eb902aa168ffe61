#pragma once
// Asks the emulator to set one item to a fixed value when its widget is clicked.
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <string>

namespace UICSim {

class CUISimActionChangePFEItemValue : public UIF::IUIFActionCB,
                                       public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    CUISimActionChangePFEItemValue(const std::string& itemName, double value);

    void run(UIF::CUIFWidget* sender) override;

private:
    std::string m_itemName;
    double m_value;
};

} // namespace UICSim
