#include "ui/UICTalix0/CUIWinClock.h"

#include "ui/UICTalix0/LeastWindowPanel.h"

namespace UICTalix0 {

CUIWinClock::CUIWinClock(UICI::IMIEMapAction* mapAction) : m_mapAction(mapAction) {}

UIF::CUIFWidget* CUIWinClock::buildContent()
{
    return makeLeastWindowPanel(300, 150);
}

} // namespace UICTalix0
