#pragma once
// The generic part of the sewing sub-application, the base of the product's sewing and
// stitch-regulator sub-applications: it creates, as things of its own, every object the sewing
// screens bind (the sewing UI controller, the controller and stitch-settings actions, the feature
// indicators, the parameter actions, the run-mode models and the sewing advice), hands them out,
// and keeps the inactive flag: 1 while it is initialised without a run mode or its setup state
// is active, 0 while one of its run modes runs.
// It adds no states of its own. The product's sub-application calls create of this class, adds its
// own things and then creates the container, which creates all of them in insertion order.
// Thread: the UI thread. Every object it creates is a thing of its container from create on; the
// counted ones let themselves go with their terminate step, the controller and the action
// delegator (whose statecharts end with it) are deleted with the sub-application.
#include "ui/UICI/IUISubApp.h"

#include <cstdint>

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamRevertAndSave;
class CUIActionSaveRestoreParams;
class CUIModelSYMRunMode;
class CUIModelSYMSubMode;
class CUIModelValue;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICSew {

class CUIActionSewAddPatternToPersonalProgram;
class CUIActionSewClearStitchSettings;
class CUIActionSewEscape;
class CUIActionSewModeDeleteCombination;
class CUIActionSewModeLoadNewCombination;
class CUIActionSewModeOverwriteCombination;
class CUIActionSewRemoveAllPatterns;
class CUIActionSewRemovePattern;
class CUIActionSewRemovePatternFromPersonalProgram;
class CUIActionSewResetStitchSettings;
class CUIActionSewRewindToStart;
class CUIActionSewSaveStitchSettings;
class CUIActionSewShowVentoria;
class CUICSewControl;
class CUICSewModelHasLengthControlFeature;
class CUICSewModelIsManualSegmentFeatureActive;
class CUICSewModelPositionAtCombiBegin;
class CUICSewModelPresserFootWarning;
class CUICSewModelStitchLength;
class CUICSewModelStitchWidth;
class CUICSewVentoria;

class CUICSewApp : public UICI::IUISubApp {
public:
    static constexpr const char* kHandlerName = "UISubAppSewing";

    // The statechart is bound to the thread (null: named later by startOnThread). Every accessor
    // answers null until create.
    explicit CUICSewApp(FwThread* thread);
    // Deletes the controller and the action delegator, whose statecharts have ended with the
    // terminate step; the counted things have let themselves go by then.
    ~CUICSewApp() override;

    bool startBehavior() override;
    // Makes its objects and adds each to the things as it is made, without their create step.
    bool create() override;
    // Sets the inactive flag and lets the handle go; the product's sub-application passes its
    // own copy on to the things.
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // Settles the stitch preview's image sizes, sets the inactive flag and lets the handle go.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The setup state makes the sewing screens inactive, leaving it active again.
    void onEnterSetup() override;
    void onExitSetup() override;
    // Confirms at once: nothing of the sewing UI holds a mode change up.
    void onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle) override;
    // The sewing advice, when open, closes.
    void closeRunModeWindows() override;
    // One of its run modes was entered: the run-mode and sub-mode models take the two values
    // (their observers hear only real changes) and the inactive flag goes to 0.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;
    const char* getHandlerName() const override { return kHandlerName; }

    // The objects, without a reference for the caller.
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const { return m_modeActions; }
    UICUtil::CUIActionParamApplyAndSave* getActionParamApplyAndSave() const { return m_applyAndSave; }
    UICUtil::CUIActionParamRevertAndSave* getActionParamRevertAndSave() const { return m_revertAndSave; }
    UICUtil::CUIActionSaveRestoreParams* getActionSaveRestoreParams() const { return m_saveRestore; }
    CUIActionSewAddPatternToPersonalProgram* getActionAddPatternToPersonalProgram() const { return m_addToPersonal; }
    CUIActionSewClearStitchSettings* getActionClearStitchSettings() const { return m_clearSettings; }
    CUIActionSewEscape* getActionEscape() const { return m_escape; }
    CUIActionSewModeDeleteCombination* getActionModeDeleteCombination() const { return m_modeDelete; }
    CUIActionSewModeLoadNewCombination* getActionModeLoadNewCombination() const { return m_modeLoadNew; }
    CUIActionSewModeOverwriteCombination* getActionModeOverwriteCombination() const { return m_modeOverwrite; }
    CUIActionSewRemoveAllPatterns* getActionRemoveAllPatterns() const { return m_removeAll; }
    CUIActionSewRemovePattern* getActionRemovePattern() const { return m_removePattern; }
    CUIActionSewRemovePatternFromPersonalProgram* getActionRemovePatternFromPersonalProgram() const
    {
        return m_removeFromPersonal;
    }
    CUIActionSewResetStitchSettings* getActionResetStitchSettings() const { return m_resetSettings; }
    CUIActionSewRewindToStart* getActionRewindToStart() const { return m_rewind; }
    CUIActionSewSaveStitchSettings* getActionSaveStitchSettings() const { return m_saveSettings; }
    CUIActionSewShowVentoria* getActionShowVentoria() const { return m_showVentoria; }
    CUICSewControl* getControl() const { return m_control; }
    CUICSewVentoria* getVentoria() const { return m_ventoria; }
    CUICSewModelHasLengthControlFeature* getModelHasLengthControlFeature() const { return m_lengthControl; }
    CUICSewModelIsManualSegmentFeatureActive* getModelIsManualSegmentFeatureActive() const { return m_manualSegment; }
    CUICSewModelPositionAtCombiBegin* getModelPositionAtCombiBegin() const { return m_atCombiBegin; }
    CUICSewModelPresserFootWarning* getModelPresserFootWarning() const { return m_footWarning; }
    CUICSewModelStitchLength* getModelStitchLength() const { return m_stitchLength; }
    CUICSewModelStitchWidth* getModelStitchWidth() const { return m_stitchWidth; }
    UICUtil::CUIModelSYMRunMode* getModelSYMRunMode() const { return m_runModeModel; }
    UICUtil::CUIModelSYMSubMode* getModelSYMSubMode() const { return m_subModeModel; }
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const { return m_delegator; }
    // The inactive flag (0 to 1).
    UICUtil::CUIModelValue* getModelValue() const { return m_inactive; }

private:
    void setInactive(float value);

    UICUtil::CUIActionInvokeSYMModeFactory* m_modeActions = nullptr;
    UICUtil::CUIActionParamApplyAndSave* m_applyAndSave = nullptr;
    UICUtil::CUIActionParamRevertAndSave* m_revertAndSave = nullptr;
    UICUtil::CUIActionSaveRestoreParams* m_saveRestore = nullptr;
    CUIActionSewAddPatternToPersonalProgram* m_addToPersonal = nullptr;
    CUIActionSewClearStitchSettings* m_clearSettings = nullptr;
    CUIActionSewEscape* m_escape = nullptr;
    CUIActionSewModeDeleteCombination* m_modeDelete = nullptr;
    CUIActionSewModeLoadNewCombination* m_modeLoadNew = nullptr;
    CUIActionSewModeOverwriteCombination* m_modeOverwrite = nullptr;
    CUIActionSewRemoveAllPatterns* m_removeAll = nullptr;
    CUIActionSewRemovePattern* m_removePattern = nullptr;
    CUIActionSewRemovePatternFromPersonalProgram* m_removeFromPersonal = nullptr;
    CUIActionSewResetStitchSettings* m_resetSettings = nullptr;
    CUIActionSewRewindToStart* m_rewind = nullptr;
    CUIActionSewSaveStitchSettings* m_saveSettings = nullptr;
    CUIActionSewShowVentoria* m_showVentoria = nullptr;
    CUICSewControl* m_control = nullptr;
    CUICSewVentoria* m_ventoria = nullptr;
    CUICSewModelHasLengthControlFeature* m_lengthControl = nullptr;
    CUICSewModelIsManualSegmentFeatureActive* m_manualSegment = nullptr;
    CUICSewModelPositionAtCombiBegin* m_atCombiBegin = nullptr;
    CUICSewModelPresserFootWarning* m_footWarning = nullptr;
    CUICSewModelStitchLength* m_stitchLength = nullptr;
    CUICSewModelStitchWidth* m_stitchWidth = nullptr;
    UICUtil::CUIModelSYMRunMode* m_runModeModel = nullptr;
    UICUtil::CUIModelSYMSubMode* m_subModeModel = nullptr;
    UICUtil::CUIVFMActionDelegator* m_delegator = nullptr;
    UICUtil::CUIModelValue* m_inactive = nullptr;
};

} // namespace UICSew
