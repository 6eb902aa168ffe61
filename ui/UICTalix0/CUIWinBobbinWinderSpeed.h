#pragma once
// The bobbin-winder speed pop-up until its generated screen exists: the base's window, opening and closing as
// its model asks, with a plain panel as its content.
// Thread: the UI thread.
#include "ui/UICUtil/IUIWinBobbinWinderSpeed.h"

namespace UICTalix0 {

class CUIWinBobbinWinderSpeed : public UICUtil::IUIWinBobbinWinderSpeed {
public:
    explicit CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model);

    UIF::CUIFWidget* buildContent() override;
};

} // namespace UICTalix0
