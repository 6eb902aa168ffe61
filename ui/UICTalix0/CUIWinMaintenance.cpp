#include "ui/UICTalix0/CUIWinMaintenance.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinMaintenance::CUIWinMaintenance(UICUtil::CUIModelMaintenance* model) : UICUtil::IUIWinMaintenance(model) {}

UIF::CUIFWidget* CUIWinMaintenance::buildContent()
{
    return makeLeastWindowPanel(300, 150);
}

} // namespace UICTalix0
