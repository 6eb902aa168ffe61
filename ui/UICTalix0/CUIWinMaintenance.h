#pragma once
// The maintenance reminder pop-up until its generated screen exists: the base's window, opening and closing as
// its model asks, with a plain panel as its content.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinMaintenance.h"

namespace UICTalix0 {

class CUIWinMaintenance : public UICUtil::IUIWinMaintenance {
public:
    explicit CUIWinMaintenance(UICUtil::CUIModelMaintenance* model);

    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
