#pragma once
// Runs a plain click callback on a press or a release: the position is dropped. Widgets build
// one when a plain action is to run on the pointer going down or up.
// Thread: UI thread. From the small-object pool; holds one reference on its action.
#include "ui/UIF/actions/IUIFActionPosCB.h"

namespace UIF {

class IUIFActionCB;

class CUIFActionPosToActionCB : public IUIFActionPosCB {
public:
    // action may be null: running then does nothing.
    explicit CUIFActionPosToActionCB(IUIFActionCB* action);
    ~CUIFActionPosToActionCB() override;

    CUIFActionPosToActionCB(const CUIFActionPosToActionCB&) = delete;
    CUIFActionPosToActionCB& operator=(const CUIFActionPosToActionCB&) = delete;

    using IUIFActionPosCB::run;
    void run(CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    IUIFActionCB* m_action;
};

} // namespace UIF
