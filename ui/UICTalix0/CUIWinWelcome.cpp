#include "ui/UICTalix0/CUIWinWelcome.h"

#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

CUIWinWelcome::~CUIWinWelcome()
{
    close();
}

void CUIWinWelcome::show(GkThing* parent)
{
    if (m_content != nullptr || parent == nullptr) {
        return;
    }
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    m_content = makeLeastWindowPanel(static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height),
                                     getTextModel());
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void CUIWinWelcome::close()
{
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

} // namespace UICTalix0
