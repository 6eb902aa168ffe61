#include "ui/UICTalix0/CLeastScreen.h"

#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

namespace {

// The top line that shows the window's name.
constexpr std::int16_t kLeastScreenNameTop = 8;
constexpr std::uint16_t kLeastScreenNameHeight = 30;

} // namespace

CLeastScreen::CLeastScreen(const char* name) : m_name(name) {}

CLeastScreen::~CLeastScreen()
{
    close();
}

UIF::CUIFWidget* CLeastScreen::make(GkThing* parent)
{
    if (m_content != nullptr || parent == nullptr) {
        return nullptr;
    }
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    const auto width = static_cast<std::uint16_t>(size.width);
    m_content = makeLeastWindowPanel(width, static_cast<std::uint16_t>(size.height));
    addLeastText(m_content, 0, kLeastScreenNameTop, width, kLeastScreenNameHeight, m_name);
    return m_content;
}

void CLeastScreen::openIn(GkThing* parent)
{
    // Opened with every widget on it: the panel's later children are not drawn when added.
    (new UIF::CUIFDialog(m_content))->openIn(parent);
}

void CLeastScreen::close()
{
    if (m_content != nullptr) {
        m_content->destroyLater();
        m_content = nullptr;
    }
}

} // namespace UICTalix0
