#include "ui/UICTalix0/CUIActionContextHelp.h"

#include "gui_kit/core/GkMessage.h"
#include "messaging/TCSI/TraceLevels.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/widgets/CUIFContextHelpDialog.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>

namespace UICTalix0 {

namespace {

// The page card: light grey, the help panel white on all but the right strip of the buttons.
constexpr std::uint32_t kContextHelpCardFill = 0x00EEEEEE;
constexpr std::uint32_t kContextHelpPageFill = 0x00FFFFFF;
constexpr std::uint16_t kContextHelpStrip = 55;

} // namespace

void CUIActionContextHelp::execute(float)
{
    GkThing* parent = UICUtil::popupParent();
    if (parent == nullptr) {
        trace(TCSI::kTraceWarning, "Context help asked for without a screen");
        return;
    }
    // The dialog owns the window; a second dialog closes the open one and deletes itself.
    (new UIF::CUIFContextHelpDialog(new CWinContextHelp))->openIn(parent);
}

CUIActionContextHelp::CWinContextHelp::CWinContextHelp()
{
    const auto& size = UUII::IUUIWindowManager::defaultSize;
    // No look of its own: the screen stays visible beneath while the user picks a widget.
    m_root = new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(size.width), static_cast<std::uint16_t>(size.height),
                                0, 0);
    getValueModel()->addObserver(this);
}

CUIActionContextHelp::CWinContextHelp::~CWinContextHelp()
{
    getValueModel()->removeObserver(this);
}

GkThing* CUIActionContextHelp::CWinContextHelp::getWindow()
{
    return m_root;
}

void CUIActionContextHelp::CWinContextHelp::close()
{
    m_root->destroyLater();
}

void CUIActionContextHelp::CWinContextHelp::modelChanged()
{
    if (getValueModel()->getValue() != 1.0f) {
        return;
    }
    if (m_helpPanel == nullptr) {
        const GkRectangle& area = m_root->ClientRect();
        const auto width = static_cast<std::uint16_t>(area.Width());
        const auto height = static_cast<std::uint16_t>(area.Height());
        auto* card = new UIF::CUIFPanel(0, 0, width, height, 0, 0);
        card->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->fillColor() = UIF::CUIFColor(kContextHelpCardFill);
        m_helpPanel = new UIF::CUIFHTMLPanel(0, 0, static_cast<std::uint16_t>(width - kContextHelpStrip), height,
                                            getHelpModel(), 0, 0);
        m_helpPanel->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->fillColor() =
            UIF::CUIFColor(kContextHelpPageFill);
        card->AddToEnd(m_helpPanel, false);
        addLeastButton(card, static_cast<std::int16_t>(width - kContextHelpStrip + 3),
                       static_cast<std::int16_t>(height - 62), 50, 60, "Close", getCloseAction());
        // Shown with the card: the help panel loads the page its model names.
        m_root->Add(card, true);
    } else {
        // Shown again: the help panel forgets its history and loads the newly named page.
        m_helpPanel->Message(GkMessage(m_helpPanel, GkMessage::kHide));
        m_helpPanel->Message(GkMessage(m_helpPanel, GkMessage::kShow));
    }
    // The dialog names each pick by setting the mode to 1: back to 0, so that the next is heard.
    getValueModel()->setValue(0.0f);
}

} // namespace UICTalix0
