/*
 * Manages one screen tree through m_root, which tells open whether to build or only to redraw;
 * close hands the same pointer over for the teardown, after which open can build again.
 */
#include "ui/UICTalix0/CUIWinSetup.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/GeneratedWindow.h"
#include "ui/UICTalix0/SetupWinNames.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICTalix0 {

namespace {

// The sub-application is checked before the base keeps it, so that a null one is reported here.
CUISubAppSetup* stpWinRequireSubApp(CUISubAppSetup* subApp)
{
    TCSI_ASSERT_AT(subApp != nullptr, 109);
    return subApp;
}

} // namespace

CUIWinSetup::CUIWinSetup(CUISubAppSetup* subApp, CScreenLibrary* library)
    : UICStp::CUICStpWinSetup(stpWinRequireSubApp(subApp)), m_subApp(subApp), m_library(library)
{
}

CUIWinSetup::~CUIWinSetup() = default;

CScreenNames CUIWinSetup::screenNames()
{
    return setupWinNames(*this);
}

void CUIWinSetup::open(GkThing* parent)
{
    // While a tree exists the parent argument is ignored: the tree stays under the parent it was
    // built into.
    if (m_root != nullptr) {
        requestWindowDraw();
        return;
    }
    buildWindowScreens(m_library, kScreenClass, screenNames(), *this, parent, m_root);
}

void CUIWinSetup::close()
{
    // True asks for destruction at once, as CUIWinSewing::closeAtOnce does.
    closeWindowScreens(m_root, true);
}

CUIActionCalibrateTouch* CUIWinSetup::getCalibrateTouchAction() const
{
    return m_subApp->getCalibrateTouchAction();
}

} // namespace UICTalix0
