#pragma once
// Ends the process at once with exit status 0 when clicked: no destructor runs, nothing is saved
// and no subsystem is told.
// Thread: the UI thread. Counted: widgets hold references; the last release deletes it.
#include "ui/UIF/actions/IUIFActionCB.h"

namespace UICSim {

class CUISimActionTerminate : public UIF::IUIFActionCB {
public:
    CUISimActionTerminate() = default;

    void run(UIF::CUIFWidget* sender) override;
};

} // namespace UICSim
