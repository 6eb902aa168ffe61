#include "ui/UICSim/CUISimModelContextHelp.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"

namespace UICSim {

bool CUISimModelContextHelp::s_autoScroll = false;

CUISimModelContextHelp::~CUISimModelContextHelp()
{
    stopTimer();
}

void CUISimModelContextHelp::prepareWidget(UIF::CUIFWidget* widget)
{
    if (m_helpPanel == nullptr) {
        m_helpPanel = dynamic_cast<UIF::CUIFHTMLPanel*>(widget);
    }
}

void CUISimModelContextHelp::onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged*)
{
    if (m_helpPanel == nullptr) {
        return;
    }
    stopTimer();
    startCyclicTimer(kRestMs);
}

const char* CUISimModelContextHelp::findHelpPage(GkPosition point)
{
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    if (manager == nullptr) {
        return nullptr;
    }
    for (GkThing* thing = manager->FindThingAt(manager, point); thing != nullptr; thing = thing->Parent()) {
        if (thing->Type() == UIF::CUIFWidget::kWidgetType) {
            if (const char* page = static_cast<UIF::CUIFWidget*>(thing)->getHelpPage()) {
                return page;
            }
        }
    }
    return nullptr;
}

void CUISimModelContextHelp::onTimeout(MSGI::CMsgTimer*)
{
    GkPresentationManager* manager = GkThing::GetPresentationManager();
    if (manager == nullptr || m_helpPanel == nullptr) {
        return;
    }
    const GkPosition point(static_cast<std::int16_t>(PDCI::CMsgPDCPointingStateChanged::getLastPositionX()),
                           static_cast<std::int16_t>(PDCI::CMsgPDCPointingStateChanged::getLastPositionY()));
    const char* page = findHelpPage(point);
    if (page == nullptr) {
        return;
    }
    if (m_currentPage != page) {
        m_currentPage = page;
        m_helpPanel->loadPage(m_currentPage, false);
        s_autoScroll = false;
        return;
    }
    UIF::CUIFValueModel* scroll = m_helpPanel->getScrollModel();
    if (scroll == nullptr) {
        return;
    }
    stopTimer();
    if (!s_autoScroll) {
        startCyclicTimer(kWaitMs);
        s_autoScroll = true;
        return;
    }
    float value = scroll->getValue() + 1.0f;
    if (value > scroll->getMaximum()) {
        s_autoScroll = false;
        value = scroll->getMinimum();
    }
    startCyclicTimer(value == scroll->getMaximum() ? kEndMs : kStepMs);
    scroll->setValue(value);
}

} // namespace UICSim
