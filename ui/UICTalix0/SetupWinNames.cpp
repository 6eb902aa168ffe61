#include "ui/UICTalix0/SetupWinNames.h"

#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"

#include <string>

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
    // The service test runner's switch (a value other than 0 starts the process of the current
    // sub-mode, 0 stops it) and its state (0 not started, 1 running, 2 stepping, 3 passed, 4
    // failed), as the process pages and the buttonhole-foot calibration bind them.
    {"getStartStopModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFPresentationModel*>(w.getModelStartStop()); }},
    {"getTestStateModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFPresentationModel*>(w.getModelState()); }},
    // A new list of the archive's "*.xml" scripts that runs the touched entry's script.
    {"createScriptFileListModel", CScreenNameKind::model,
     [](StpWin& w, Args a) -> StpRef {
         UICUtil::CUIModelFileContainer* list = w.createModelFileContainer(std::string(a.text(0)));
         list->setScriptMode();
         return static_cast<UIF::CUIFPresentationModel*>(list);
     },
     1},
};

} // namespace

CScreenNames setupWinNames(CUIWinSetup& window)
{
    return CScreenNames(kSetupWinNames, window);
}

} // namespace UICTalix0
