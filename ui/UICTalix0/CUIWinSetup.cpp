#include "ui/UICTalix0/CUIWinSetup.h"

#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICTalix0/LeastWindowPanel.h"
#include "ui/UIF/widgets/CUIFValueButton.h"

namespace UICTalix0 {

CUIWinSetup::CUIWinSetup(UICStp::CUICStpApp* app) : UICStp::CUICStpWinSetup(app) {}

CUIWinSetup::~CUIWinSetup()
{
    close();
}

void CUIWinSetup::show(GkThing* parent)
{
    m_screen.open(parent, [this](UIF::CUIFWidget* panel) {
        // One step a touch, from the last format back to the first.
        m_clockFormat = addLeastStepField(panel, kClockFieldX, kClockFieldY, kClockFieldWidth, kClockFieldHeight,
                                          getParamAdapter(kClockDisplayFormat), 1.0F);
        m_clockFormat->setWrap(true);
    });
}

void CUIWinSetup::close()
{
    m_screen.close();
    m_clockFormat = nullptr;
}

} // namespace UICTalix0
