#include "ui/UICTalix0/CUIWinExceptions.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinExceptions::CUIWinExceptions(UICUtil::CUIModelExceptions* model) : UICUtil::IUIWinExceptions(model) {}

UIF::CUIFWidget* CUIWinExceptions::buildContent()
{
    return makeLeastWindowPanel(300, 150);
}

} // namespace UICTalix0
