#include "ui/UICTalix0/CUIWinViolatedConditions.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinViolatedConditions::CUIWinViolatedConditions(UICUtil::CUIModelViolatedConditions* model) : UICUtil::IUIWinViolatedConditions(model) {}

UIF::CUIFWidget* CUIWinViolatedConditions::buildContent()
{
    return makeLeastWindowPanel(300, 150);
}

} // namespace UICTalix0
