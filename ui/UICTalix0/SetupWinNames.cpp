#include "ui/UICTalix0/SetupWinNames.h"

#include "parameters/PARI/CParamInfo.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICStp/CUIActionStpDeletePersonalSewingProgram.h"
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"
#include "ui/UICTalix0/CUISubAppSetup.h"
#include "ui/UICTalix0/CUIWinSetup.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionAlterParameterFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace UICTalix0 {

namespace {

using StpWin = CUIWinSetup;
using StpRef = UIF::IUIFReferenceCounted*;

// The id of the parameter named by the argument; -1 for none.
std::int32_t stpWinParameter(Args arguments, std::size_t index)
{
    return index < arguments.size() ? PARI::CParamInfo::getId(std::string(arguments.text(index)).c_str()) : -1;
}

// incParam(NAME, step[, NAME2, step2]): the alter-parameter factory's steps, NAME first.
StpRef stpWinIncParam(StpWin& w, Args a)
{
    const std::int32_t first = stpWinParameter(a, 0);
    const std::int32_t second = a.size() == 4 ? stpWinParameter(a, 2) : -1;
    UICUtil::CUIActionAlterParameterFactory* factory = w.getActionAlterParameterFactory();
    if (factory == nullptr || first < 0 || (a.size() != 2 && a.size() != 4) || (a.size() == 4 && second < 0)) {
        return nullptr;
    }
    return factory->createIncrementParameterAction(first, a.number(1), second, a.number(3));
}

// saveParams(NAME, ...): the save/restore object's record of one to three parameters.
StpRef stpWinSaveParams(StpWin& w, Args a)
{
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ids.push_back(stpWinParameter(a, i));
        if (ids.back() < 0) {
            return nullptr;
        }
    }
    UICUtil::CUIActionSaveRestoreParams* saver = w.getActionSaveRestoreParams();
    if (saver == nullptr) {
        return nullptr;
    }
    switch (ids.size()) {
    case 1:
        return saver->createSaveAction(ids[0]);
    case 2:
        return saver->createSaveAction(ids[0], ids[1]);
    case 3:
        return saver->createSaveAction(ids[0], ids[1], ids[2]);
    default:
        return nullptr;
    }
}

StpRef stpWinRestoreParams(StpWin& w, Args)
{
    UICUtil::CUIActionSaveRestoreParams* saver = w.getActionSaveRestoreParams();
    return saver != nullptr ? saver->createRestoreAction() : nullptr;
}

// The sub-modes that the window's own pages announce: each ends when its page is left.
constexpr std::int32_t kStpWinPageSubModes[] = {20, 21, 27, 28, 90, 99, 121, 122, 123, 132, 133, 134, 136};
constexpr std::int32_t kStpWinIdle = 1;

// The main menu's show: Setup, Idle when the menu is shown again after a page, unless the
// sub-mode that Setup runs is none of the pages' (see NOTE 1).
class StpWinMenuShown : public UICI::IUIAction {
public:
    explicit StpWinMenuShown(CUISubAppSetup* subApp)
        : m_subApp(subApp), m_idle(new UICUtil::CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode(
                                UICUtil::CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode::eEnterRunMode,
                                UICI::IUIMainApp::kSetupRunMode, kStpWinIdle))
    {
        m_idle->addRef();
    }
    ~StpWinMenuShown() override { m_idle->release(); }
    StpWinMenuShown(const StpWinMenuShown&) = delete;
    StpWinMenuShown& operator=(const StpWinMenuShown&) = delete;

    void execute(float) override
    {
        const std::int32_t running = m_subApp->getSubMode();
        if (!m_shownBefore) {
            // The window opens on it in the sub-mode Setup was entered with, which runs on.
            m_shownBefore = true;
            m_enteredWith = running;
            return;
        }
        const bool pages = std::find(std::begin(kStpWinPageSubModes), std::end(kStpWinPageSubModes), running) !=
                           std::end(kStpWinPageSubModes);
        if (pages && running != m_enteredWith) {
            m_idle->execute(0.0F);
        }
    }

private:
    CUISubAppSetup* m_subApp; // outlives the window and its tree
    UICI::IUIAction* m_idle;
    bool m_shownBefore = false;
    std::int32_t m_enteredWith = 0;
};

constexpr CScreenName<StpWin> kSetupWinNames[] = {
    // The main menu's show action (see StpWinMenuShown).
    {"menuShown", CScreenNameKind::action,
     [](StpWin& w, Args) -> StpRef { return new StpWinMenuShown(w.getSubApp()); }},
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
    // The embroidery settings, the information and the reset pages.
    // The embroidery UI's hoop model: the selected hoop index (none before the embroidery UI).
    {"getHoopModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFValueModel*>(w.getModelHoop()); }},
    {"incParam", CScreenNameKind::action, [](StpWin& w, Args a) { return stpWinIncParam(w, a); }, -1},
    {"saveParams", CScreenNameKind::action, [](StpWin& w, Args a) { return stpWinSaveParams(w, a); }, -1},
    {"restoreParams", CScreenNameKind::action, [](StpWin& w, Args a) { return stpWinRestoreParams(w, a); }},
    // The window's trace log; snapshot() and writeSnapshot() take its two actions.
    {"getTraceLog", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFValueModel*>(w.getTraceLog()); }},
    // The reset scope, 0 sewing, 1 embroidery, 2 all; reset() takes its action.
    {"getResetToFactoryModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFValueModel*>(w.getModelResetToFactory()); }},
    // A new count of the personal sewing programs per use.
    {"getNrOfPersonalSewingEntriesModel", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef {
         return static_cast<UIF::CUIFValueModel*>(w.createModelNrOfPersonalSewingEntries());
     }},
    {"getDeletePersonalProgramsAction", CScreenNameKind::action,
     [](StpWin& w, Args) -> StpRef { return static_cast<UICI::IUIAction*>(w.getActionDeletePersonalSewingProgram()); }},
    // The catalogs of the user's designs and of the memory stick's; deleteAll() empties them.
    {"getMyDesignCatalog", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFValueModel*>(w.getCatalogDesign()); }},
    {"getEbyPcCardCatalog", CScreenNameKind::model,
     [](StpWin& w, Args) -> StpRef { return static_cast<UIF::CUIFValueModel*>(w.getCatalogEbyCard()); }},
};

} // namespace

CScreenNames setupWinNames(CUIWinSetup& window)
{
    return CScreenNames(kSetupWinNames, window);
}

} // namespace UICTalix0

// NOTE 1: the main menu announces Setup, Idle when it is shown again after a page's back button or
// ESC, so that the page's own sub-mode (the display adjustment, a calibration, the sewing settings)
// ends with the page. It announces nothing when the sub-mode that runs is none of the pages' (a
// motor move that a script started, the restore after an update, Idle itself) or is the one Setup
// was entered with when the window opened on the menu (a backup that a script started in the
// sub-mode of its page): those were started from outside the window and end on their own. The
// sub-mode that runs is the one the sub-application last entered, which the main application sets
// at every mode change. Idle itself is never announced again, so the menu's shows while the mode
// change to Idle puts the hourglass card up and down again announce nothing more.
