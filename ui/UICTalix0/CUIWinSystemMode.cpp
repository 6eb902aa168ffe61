#include "ui/UICTalix0/CUIWinSystemMode.h"

#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UICTalix0 {

UIF::CUIFWidget* CUIWinSystemMode::createWindowContent()
{
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    return makeLeastWindowPanel(static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height));
}

} // namespace UICTalix0
