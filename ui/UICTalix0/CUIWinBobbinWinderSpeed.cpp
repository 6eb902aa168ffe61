#include "ui/UICTalix0/CUIWinBobbinWinderSpeed.h"

#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFValueButton.h"

namespace UICTalix0 {

CUIWinBobbinWinderSpeed::CUIWinBobbinWinderSpeed(UICUtil::CUIModelBobbinWinderSpeed* model)
    : UICUtil::IUIWinBobbinWinderSpeed(model)
{
}

UIF::CUIFWidget* CUIWinBobbinWinderSpeed::buildContent()
{
    UIF::CUIFWidget* panel = makeLeastWindowPanel(300, 150);
    addLeastText(panel, 10, 8, 280, 30, kTitle);
    UICI::CUIParamAdapter* speed = getParamAdapter(kWinderSpeed);
    addLeastText(panel, 90, 46, 120, 40, speed);
    // Stepping stops at the parameter's ends.
    addLeastStepField(panel, 20, 46, 60, 40, speed, -1.0f, "-")->setWrap(false);
    addLeastStepField(panel, 220, 46, 60, 40, speed, 1.0f, "+")->setWrap(false);
    addLeastButton(panel, 100, 108, 100, 34, "Close", getCloseAction());
    return panel;
}

} // namespace UICTalix0
