#include "ui/UICTalix0/SetupWinNames.h"

#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIModelValue.h"

namespace UICTalix0 {

namespace {

using StpWin = CUIWinSetup;
using StpRef = UIF::IUIFReferenceCounted*;

constexpr CScreenName<StpWin> kSetupWinNames[] = {
    // Makes the changed parameter values permanent.
    {"getApplyAndSaveAction", CScreenNameKind::action,
     [](StpWin& w, Args) -> StpRef { return static_cast<UICI::IUIAction*>(w.getActionApplyAndSave()); }},
    // 0 the setup pages, 1 the restore after an automatic update, 2 the home screen.
    {"getSetupPageGroupModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFPresentationModel*>(w.getModelSubPage()); }},
    // A new action: the text-entry box on the welcome text.
    {"createEditWelcomeTextAction", CScreenNameKind::action,
     [](StpWin& w, Args) -> StpRef { return w.createActionChangeWelcomeText(); }},
    {"getCalibrateTouchAction", CScreenNameKind::action,
     [](StpWin& w, Args) -> StpRef { return static_cast<UICI::IUIAction*>(w.getCalibrateTouchAction()); }},
};

} // namespace

CScreenNames setupWinNames(CUIWinSetup& window)
{
    return CScreenNames(kSetupWinNames, window);
}

} // namespace UICTalix0
