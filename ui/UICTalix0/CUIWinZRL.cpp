#include "ui/UICTalix0/CUIWinZRL.h"

#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

CUIWinZRL::CUIWinZRL(UICSew::CUICSewApp* app) : UICSew::CUICSewWin(app) {}

CUIWinZRL::~CUIWinZRL()
{
    close();
}

void CUIWinZRL::show(GkThing* parent)
{
    if (m_content != nullptr || parent == nullptr) {
        return;
    }
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    const auto width = static_cast<std::uint16_t>(size.width);
    const auto height = static_cast<std::uint16_t>(size.height);
    m_content = makeLeastWindowPanel(width, height);
    addLeastText(m_content, 0, 0, width, height, kWindowName);
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void CUIWinZRL::close()
{
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

} // namespace UICTalix0
