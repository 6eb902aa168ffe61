#pragma once
// The base of the generated sewing and stitch-regulator windows: it gives the screens' builder
// what the widgets bind, that is the sewing sub-application's actions and models, the sewing
// controller's models and catalog views, the combination preview, and the parameter adapters of
// the sub-application's own parameter service, so that every sewing screen shares one adapter per
// parameter. The builder reaches them by accessor name through lookup. The generated window
// derives from it and closes itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <cstdint>
#include <string_view>

namespace UIF {
class CUIFValueModel;
class IUIFActionCB;
class IUIFReferenceCounted;
} // namespace UIF

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamRevertAndSave;
class CUIActionSaveRestoreParams;
class CUIModelSYMRunMode;
class CUIModelSYMSubMode;
class CUIModelText;
class CUIModelValue;
class CUIStorageDeviceCatalog;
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
class CUICSewApp;
class CUICSewControl;
class CUICSewModelHasLengthControlFeature;
class CUICSewModelIsManualSegmentFeatureActive;
class CUICSewModelPositionAtCombiBegin;
class CUICSewModelPresserFootWarning;
class CUICSewModelRecommendedPresserFootAlert;
class CUICSewModelSecuritySelected;
class CUICSewModelStitchLength;
class CUICSewModelStitchWidth;
class CUICSewStitchSnapshotCombination;
class CUICSewVentoria;

class CUICSewWin : public UICI::IUIWinAdapter {
public:
    class CActionGestureDelete;

    // The sub-application must be given (assertion).
    explicit CUICSewWin(CUICSewApp* app);
    ~CUICSewWin() override;

    // The adapter of the sub-application's own parameter service (also for "param:<id>").
    UICI::CUIParamAdapter* getParamAdapter(int parameterId) override;
    // Every accessor below by its name, then the names of the window adapter. The controller,
    // the action delegator, the mode-action factory and the save-restore parameters are no objects
    // a widget binds: their names answer null, and the window code reaches them through the
    // accessors. No reference is taken.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    // The sub-application's objects (no reference taken for the caller).
    CUIActionSewAddPatternToPersonalProgram* getActionAddPatternToPersonalProgram() const;
    CUIActionSewEscape* getActionEscape() const;
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const;
    CUIActionSewModeDeleteCombination* getActionModeDeleteCombination() const;
    CUIActionSewModeLoadNewCombination* getActionModeLoadNewCombination() const;
    CUIActionSewModeOverwriteCombination* getActionModeOverwriteCombination() const;
    UICUtil::CUIActionParamApplyAndSave* getActionParamApplyAndSave() const;
    UICUtil::CUIActionParamRevertAndSave* getActionParamRevertAndSave() const;
    CUIActionSewRemoveAllPatterns* getActionRemoveAllPatterns() const;
    CUIActionSewRemovePattern* getActionRemovePattern() const;
    CUIActionSewRemovePatternFromPersonalProgram* getActionRemovePatternFromPersonalProgram() const;
    CUIActionSewResetStitchSettings* getActionResetStitchSettings() const;
    CUIActionSewRewindToStart* getActionRewindToStart() const;
    UICUtil::CUIActionSaveRestoreParams* getActionSaveRestoreParams() const;
    CUIActionSewSaveStitchSettings* getActionSaveStitchSettings() const;
    CUICSewModelHasLengthControlFeature* getModelHasLengthControlFeature() const;
    CUICSewModelIsManualSegmentFeatureActive* getModelIsManualSegmentFeatureActive() const;
    // The inactive flag (0 to 1).
    UICUtil::CUIModelValue* getModelValue() const;
    CUICSewModelPositionAtCombiBegin* getModelPositionAtCombiBegin() const;
    CUICSewModelPresserFootWarning* getModelPresserFootWarning() const;
    UICUtil::CUIModelSYMRunMode* getModelSYMRunMode() const;
    UICUtil::CUIModelSYMSubMode* getModelSYMSubMode() const;
    CUICSewModelStitchLength* getModelStitchLength() const;
    CUICSewModelStitchWidth* getModelStitchWidth() const;
    CUICSewControl* getControl() const;
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const;
    // The clear action, the advice action and the advice itself, which the sub-application also
    // hands out, so that a window reaches every object of it.
    CUIActionSewClearStitchSettings* getActionClearStitchSettings() const;
    CUIActionSewShowVentoria* getActionShowVentoria() const;
    CUICSewVentoria* getVentoria() const;

    // The sewing controller's objects (null while there is no controller).
    UICUtil::CUIStorageDeviceCatalog* getCatalogMyCombination() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogPersonal() const;
    UICUtil::CUIStorageDeviceCatalog* getCatalogCategory() const;
    UIF::CUIFValueModel* getModelFileAction() const;
    UIF::CUIFValueModel* getModelIsCombiModified() const;
    UIF::CUIFValueModel* getModelIsPersonalStitchSelected() const;
    UIF::CUIFValueModel* getModelPatternSelectionType() const;
    CUICSewStitchSnapshotCombination* getStitchSnapshotCombination() const;
    UICUtil::CUIModelText* getModelText() const;

    // The process's one recommended-presser-foot alert.
    CUICSewModelRecommendedPresserFootAlert* getModelRecommendedPresserFootAlert() const;

    // New objects (no reference taken for the caller).
    // A swipe out of a row removes that row's pattern: the remove-pattern action in a gesture.
    CActionGestureDelete* createActionGestureDelete();
    CUICSewModelSecuritySelected* createModelSecuritySelected();

    CUICSewApp* getApp() const { return m_app; }

private:
    CUICSewApp* m_app;
};

// Runs its action when the pen is released beside the widget, left of its left edge or right of its
// right edge (the edges belong to the widget): the pen left the row sideways. The pen's moves do
// nothing.
// Thread: the UI thread. From the small-object pool; holds one reference on its action.
class CUICSewWin::CActionGestureDelete : public UIF::IUIFActionPosCB {
public:
    // A null action is a programming error (assertion).
    explicit CActionGestureDelete(UIF::IUIFActionCB* action);
    ~CActionGestureDelete() override;
    CActionGestureDelete(const CActionGestureDelete&) = delete;
    CActionGestureDelete& operator=(const CActionGestureDelete&) = delete;

    // The move form: nothing.
    void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;
    // The release form: x, y in screen coordinates, as the widget reports them.
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

private:
    UIF::IUIFActionCB* m_action;
};

} // namespace UICSew
