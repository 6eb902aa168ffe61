#pragma once
// Asks the emulator to store the values of all its items when clicked.
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "emulator/PFEI/CMsgPFESaveItemValues.h"
#include "ui/UIF/actions/IUIFActionCB.h"

namespace UICSim {

class CUISimActionSavePFEItemValues : public UIF::IUIFActionCB,
                                      public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesSender {
public:
    CUISimActionSavePFEItemValues() = default;

    void run(UIF::CUIFWidget* sender) override;
};

} // namespace UICSim
