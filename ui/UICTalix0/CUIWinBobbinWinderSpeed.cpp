#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinBobbinWinderSpeed::CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model) : UICUtil::IUIWinBobbinWinderSpeed(model) {}

UIF::CUIFWidget* CUIWinBobbinWinderSpeed::buildContent()
{
    return makeLeastWindowPanel(300, 150);
}

} // namespace UICTalix0
