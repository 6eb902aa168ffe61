/*
 * Builds the sewing sub-application's controller, actions and models, and switches them with the
 * application's phases. create makes each object and adds it to the thing container, which the
 * later life-cycle steps work from. The objects are linked by plain pointers passed to
 * constructors, so the order in create matters. After that the on... handlers keep the run mode,
 * the sub mode and one shared flag up to date; the flag is 1 while the sewing screens are inactive
 * and 0 while they are in use.
 */
#include "ui/UICSew/CUICSewApp.h"

#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICSew/CUIActionSewAddPatternToPersonalProgram.h"
#include "ui/UICSew/CUIActionSewClearStitchSettings.h"
#include "ui/UICSew/CUIActionSewEscape.h"
#include "ui/UICSew/CUIActionSewModeDeleteCombination.h"
#include "ui/UICSew/CUIActionSewModeLoadNewCombination.h"
#include "ui/UICSew/CUIActionSewModeOverwriteCombination.h"
#include "ui/UICSew/CUIActionSewRemoveAllPatterns.h"
#include "ui/UICSew/CUIActionSewRemovePattern.h"
#include "ui/UICSew/CUIActionSewRemovePatternFromPersonalProgram.h"
#include "ui/UICSew/CUIActionSewResetStitchSettings.h"
#include "ui/UICSew/CUIActionSewRewindToStart.h"
#include "ui/UICSew/CUIActionSewSaveStitchSettings.h"
#include "ui/UICSew/CUIActionSewShowVentoria.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICSew/CUICSewModelPresserFootWarning.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICSew/IUICSewWinVentoria.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamRevertAndSave.h"
#include "ui/UICUtil/CUIActionSaveRestoreParams.h"
#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/CUIVFMActionDelegator.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"

namespace UICSew {

CUICSewApp::CUICSewApp(FwThread* thread) : UICI::IUISubApp(nullptr)
{
    // The base was given nullptr, so this call is what ties the sub-application to the caller's
    // thread.
    FwReactive::setThread(thread, false);
}

CUICSewApp::~CUICSewApp()
{
    // The sewing actions hold the controller as a plain pointer, so none of them may run after
    // this.
    delete m_control;
    delete m_delegator;
}

bool CUICSewApp::startBehavior()
{
    return UICI::IUISubApp::startBehavior();
}

// Reports success in every case. A new thing that needs the controller or the catalogue must be
// made after it, since constructors store the pointer they are given at that moment.
bool CUICSewApp::create()
{
    UICI::CUIThingContainer* things = getThingContainer();
    // One parameter service is shared by all the models and actions below that take it.
    UICI::CUIParameters* parameters = getParameters();
    // No thread of its own: the controller runs on the thread the sub-application starts it on.
    m_control = new CUICSewControl(nullptr);
    // Added ahead of the actions that call it.
    things->addThing(m_control);
    // CUIActionSewControl asserts that its controller is not null, so this action and the others
    // derived from it can only be made once m_control is set.
    m_addToPersonal = new CUIActionSewAddPatternToPersonalProgram(m_control);
    things->addThing(m_addToPersonal);
    m_removeFromPersonal = new CUIActionSewRemovePatternFromPersonalProgram(m_control);
    things->addThing(m_removeFromPersonal);
    m_modeOverwrite = new CUIActionSewModeOverwriteCombination(m_control);
    things->addThing(m_modeOverwrite);
    m_modeLoadNew = new CUIActionSewModeLoadNewCombination(m_control);
    things->addThing(m_modeLoadNew);
    m_modeDelete = new CUIActionSewModeDeleteCombination(m_control);
    things->addThing(m_modeDelete);
    m_escape = new CUIActionSewEscape(m_control);
    things->addThing(m_escape);
    m_removePattern = new CUIActionSewRemovePattern(m_control);
    things->addThing(m_removePattern);
    m_removeAll = new CUIActionSewRemoveAllPatterns(m_control);
    things->addThing(m_removeAll);
    m_applyAndSave = new UICUtil::CUIActionParamApplyAndSave;
    things->addThing(m_applyAndSave);
    m_revertAndSave = new UICUtil::CUIActionParamRevertAndSave;
    things->addThing(m_revertAndSave);
    m_footWarning = new CUICSewModelPresserFootWarning(parameters);
    things->addThing(m_footWarning);
    m_atCombiBegin = new CUICSewModelPositionAtCombiBegin(parameters);
    things->addThing(m_atCombiBegin);
    m_delegator = new UICUtil::CUIVFMActionDelegator(nullptr);
    things->addThing(m_delegator);
    m_subModeModel = new UICUtil::CUIModelSYMSubMode;
    things->addThing(m_subModeModel);
    m_runModeModel = new UICUtil::CUIModelSYMRunMode;
    things->addThing(m_runModeModel);
    m_modeActions = new UICUtil::CUIActionInvokeSYMModeFactory;
    things->addThing(m_modeActions);
    m_stitchWidth = new CUICSewModelStitchWidth(parameters);
    things->addThing(m_stitchWidth);
    m_stitchLength = new CUICSewModelStitchLength(parameters);
    things->addThing(m_stitchLength);
    m_saveRestore = new UICUtil::CUIActionSaveRestoreParams(parameters);
    things->addThing(m_saveRestore);
    m_lengthControl = new CUICSewModelHasLengthControlFeature(parameters);
    things->addThing(m_lengthControl);
    m_manualSegment = new CUICSewModelIsManualSegmentFeatureActive(parameters);
    things->addThing(m_manualSegment);
    m_rewind = new CUIActionSewRewindToStart;
    things->addThing(m_rewind);
    m_saveSettings = new CUIActionSewSaveStitchSettings;
    things->addThing(m_saveSettings);
    m_resetSettings = new CUIActionSewResetStitchSettings;
    things->addThing(m_resetSettings);
    // Takes the controller only to ask whether all patterns are selected when the button is
    // pressed.
    m_clearSettings = new CUIActionSewClearStitchSettings(m_control);
    things->addThing(m_clearSettings);
    // Must exist before the action that shows it, whose constructor asserts a catalogue that is
    // not null.
    m_ventoria = new CUICSewVentoria(m_control);
    things->addThing(m_ventoria);
    m_showVentoria = new CUIActionSewShowVentoria(m_ventoria);
    things->addThing(m_showVentoria);
    // A number used as a flag, limited to the range 0 to 1. It starts at 0, and onInitialize
    // raises it to 1 until a run mode starts or setup is left.
    m_inactive = new UICUtil::CUIModelValue;
    m_inactive->setMinimum(0.0F);
    m_inactive->setMaximum(1.0F);
    m_inactive->setValue(0.0F);
    things->addThing(m_inactive);
    return true;
}

void CUICSewApp::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setInactive(1.0F);
    // The token is let go last, when the flag has already been set.
    handle.reset();
}

void CUICSewApp::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Shared by all snapshots, as it is a static call, and done before the token is let go.
    CUICSewStitchSnapshot::initImageSizes();
    // Initialised does not mean in use: the flag stays 1 until onStartRunMode or onExitSetup
    // clears it.
    setInactive(1.0F);
    handle.reset();
}

void CUICSewApp::onEnterSetup()
{
    setInactive(1.0F);
}

void CUICSewApp::onExitSetup()
{
    setInactive(0.0F);
}

void CUICSewApp::onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle)
{
    // There is nothing to prepare, so the token is let go at once.
    handle.reset();
}

void CUICSewApp::closeRunModeWindows()
{
    // The window is a modal dialog, so the show action's execute returns only after the window has
    // closed.
    IUICSewWinVentoria::closeOpenWindow();
}

void CUICSewApp::onStartRunMode(std::int32_t runMode, std::int32_t subMode)
{
    // The null checks let this be called while the models have not been made.
    if (m_runModeModel != nullptr) {
        m_runModeModel->setRunMode(runMode);
    }
    if (m_subModeModel != nullptr) {
        m_subModeModel->setSubMode(subMode);
    }
    // Cleared last, so that whoever reacts to the flag finds the new run mode and sub mode already
    // set.
    setInactive(0.0F);
}

// The one place that changes the flag after create. For example, onInitialize gives 1,
// onStartRunMode 0, onEnterSetup 1 and onExitSetup 0 again. Without the model the call does
// nothing.
void CUICSewApp::setInactive(float value)
{
    if (m_inactive != nullptr) {
        m_inactive->setValue(value);
    }
}

} // namespace UICSew
