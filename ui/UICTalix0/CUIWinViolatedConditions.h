#pragma once
// The violated-condition pop-up until its generated screen exists: the base's window, opening and closing as
// its model asks, with a plain panel as its content.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinViolatedConditions.h"

namespace UICTalix0 {

class CUIWinViolatedConditions : public UICUtil::IUIWinViolatedConditions {
public:
    explicit CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model);

    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
