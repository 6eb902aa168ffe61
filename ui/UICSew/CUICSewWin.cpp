/*
 * Serves the objects that sewing screens bind to, and adds a swipe action for removing a pattern.
 * A request by name enters at lookup, which searches a static table, runs the matching accessor
 * and falls back to the base adapter when that gives nothing. Accessors are thin: one group asks
 * the sub-application, another goes through getControl and answers null without a controller, one
 * uses a shared instance, and two create new objects. The window stores only the sub-application
 * pointer, so results are fetched afresh on each request. The swipe action holds a reference on
 * the remove action and runs it when the pen is released beside the row.
 */
#include "ui/UICSew/CUICSewWin.h"

#include "gui_kit/core/GkRectangle.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParameters.h"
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
#include "ui/UICSew/CUICSewApp.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewModelHasLengthControlFeature.h"
#include "ui/UICSew/CUICSewModelIsManualSegmentFeatureActive.h"
#include "ui/UICSew/CUICSewModelPositionAtCombiBegin.h"
#include "ui/UICSew/CUICSewModelPresserFootWarning.h"
#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"
#include "ui/UICSew/CUICSewModelSecuritySelected.h"
#include "ui/UICSew/CUICSewModelStitchLength.h"
#include "ui/UICSew/CUICSewModelStitchWidth.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICUtil/CUIActionParamApplyAndSave.h"
#include "ui/UICUtil/CUIActionParamRevertAndSave.h"
#include "ui/UICUtil/CUIModelSYMRunMode.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICSew {

CUICSewWin::CUICSewWin(CUICSewApp* app) : m_app(app)
{
    // The accessors below call through m_app without testing it, so a null has to be caught here.
    TCSI_ASSERT(app != nullptr);
}

CUICSewWin::~CUICSewWin() = default;

UICI::CUIParamAdapter* CUICSewWin::getParamAdapter(int parameterId)
{
    // Ids have to lie between 0 and 65535. The cast keeps the low 16 bits, so 65537 would ask for
    // parameter 1.
    return m_app->getParameters()->getParamAdapter(static_cast<std::uint16_t>(parameterId));
}

UIF::IUIFReferenceCounted* CUICSewWin::lookup(std::string_view name)
{
    using Ref = UIF::IUIFReferenceCounted*;
    // The lambdas capture nothing and receive the window as an argument, so one constant table
    // serves all windows. Where an entry casts, the cast names the base class through which the
    // pointer is converted to Ref. The two create entries build a new object per lookup, so asking
    // twice gives two objects. A new accessor can be bound by name only once it has an entry here,
    // and the string must match what the screens ask for.
    static constexpr LookupEntry<CUICSewWin> kTable[] = {
        {"getActionAddPatternToPersonalProgram",
         [](CUICSewWin& w) -> Ref { return w.getActionAddPatternToPersonalProgram(); }},
        {"getActionEscape", [](CUICSewWin& w) -> Ref { return w.getActionEscape(); }},
        {"createActionGestureDelete", [](CUICSewWin& w) -> Ref { return w.createActionGestureDelete(); }},
        {"getActionModeDeleteCombination", [](CUICSewWin& w) -> Ref { return w.getActionModeDeleteCombination(); }},
        {"getActionModeLoadNewCombination", [](CUICSewWin& w) -> Ref { return w.getActionModeLoadNewCombination(); }},
        {"getActionModeOverwriteCombination",
         [](CUICSewWin& w) -> Ref { return w.getActionModeOverwriteCombination(); }},
        {"getActionParamApplyAndSave", [](CUICSewWin& w) -> Ref { return w.getActionParamApplyAndSave(); }},
        {"getActionParamRevertAndSave", [](CUICSewWin& w) -> Ref { return w.getActionParamRevertAndSave(); }},
        {"getActionRemoveAllPatterns", [](CUICSewWin& w) -> Ref { return w.getActionRemoveAllPatterns(); }},
        {"getActionRemovePattern", [](CUICSewWin& w) -> Ref { return w.getActionRemovePattern(); }},
        {"getActionRemovePatternFromPersonalProgram",
         [](CUICSewWin& w) -> Ref { return w.getActionRemovePatternFromPersonalProgram(); }},
        {"getActionResetStitchSettings", [](CUICSewWin& w) -> Ref { return w.getActionResetStitchSettings(); }},
        {"getActionRewindToStart", [](CUICSewWin& w) -> Ref { return w.getActionRewindToStart(); }},
        {"getActionSaveStitchSettings", [](CUICSewWin& w) -> Ref { return w.getActionSaveStitchSettings(); }},
        {"getActionClearStitchSettings", [](CUICSewWin& w) -> Ref { return w.getActionClearStitchSettings(); }},
        {"getActionShowVentoria", [](CUICSewWin& w) -> Ref { return w.getActionShowVentoria(); }},
        {"getCatalogMyCombination", [](CUICSewWin& w) -> Ref { return w.getCatalogMyCombination(); }},
        {"getModelFileAction", [](CUICSewWin& w) -> Ref { return w.getModelFileAction(); }},
        {"getModelHasLengthControlFeature", [](CUICSewWin& w) -> Ref { return w.getModelHasLengthControlFeature(); }},
        {"getModelIsCombiModified", [](CUICSewWin& w) -> Ref { return w.getModelIsCombiModified(); }},
        {"getModelIsManualSegmentFeatureActive",
         [](CUICSewWin& w) -> Ref { return w.getModelIsManualSegmentFeatureActive(); }},
        {"getModelIsPersonalStitchSelected", [](CUICSewWin& w) -> Ref { return w.getModelIsPersonalStitchSelected(); }},
        {"getModelValue",
         [](CUICSewWin& w) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.getModelValue()); }},
        {"getModelPatternSelectionType", [](CUICSewWin& w) -> Ref { return w.getModelPatternSelectionType(); }},
        {"getCatalogPersonal", [](CUICSewWin& w) -> Ref { return w.getCatalogPersonal(); }},
        {"getModelPositionAtCombiBegin", [](CUICSewWin& w) -> Ref { return w.getModelPositionAtCombiBegin(); }},
        {"getModelPresserFootWarning", [](CUICSewWin& w) -> Ref { return w.getModelPresserFootWarning(); }},
        {"getModelRecommendedPresserFootAlert",
         [](CUICSewWin& w) -> Ref { return w.getModelRecommendedPresserFootAlert(); }},
        {"getModelSYMRunMode", [](CUICSewWin& w) -> Ref { return w.getModelSYMRunMode(); }},
        {"getModelSYMSubMode", [](CUICSewWin& w) -> Ref { return w.getModelSYMSubMode(); }},
        {"createModelSecuritySelected", [](CUICSewWin& w) -> Ref { return w.createModelSecuritySelected(); }},
        {"getCatalogCategory", [](CUICSewWin& w) -> Ref { return w.getCatalogCategory(); }},
        {"getModelStitchLength", [](CUICSewWin& w) -> Ref { return w.getModelStitchLength(); }},
        {"getStitchSnapshotCombination",
         [](CUICSewWin& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getStitchSnapshotCombination()); }},
        {"getModelStitchWidth", [](CUICSewWin& w) -> Ref { return w.getModelStitchWidth(); }},
        {"getModelText",
         [](CUICSewWin& w) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.getModelText()); }},
        {"getVentoria", [](CUICSewWin& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getVentoria()); }},
    };
    // A null from an accessor counts as no match. For example, "getModelText" without a controller
    // finds its entry, gets null, and the search goes on in the base adapter under the same name.
    if (Ref found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

// The sub-application's objects.

CUIActionSewAddPatternToPersonalProgram* CUICSewWin::getActionAddPatternToPersonalProgram() const
{
    return m_app->getActionAddPatternToPersonalProgram();
}

CUIActionSewEscape* CUICSewWin::getActionEscape() const
{
    return m_app->getActionEscape();
}

UICUtil::CUIActionInvokeSYMModeFactory* CUICSewWin::getActionInvokeSYMModeFactory() const
{
    return m_app->getActionInvokeSYMModeFactory();
}

CUIActionSewModeDeleteCombination* CUICSewWin::getActionModeDeleteCombination() const
{
    return m_app->getActionModeDeleteCombination();
}

CUIActionSewModeLoadNewCombination* CUICSewWin::getActionModeLoadNewCombination() const
{
    return m_app->getActionModeLoadNewCombination();
}

CUIActionSewModeOverwriteCombination* CUICSewWin::getActionModeOverwriteCombination() const
{
    return m_app->getActionModeOverwriteCombination();
}

UICUtil::CUIActionParamApplyAndSave* CUICSewWin::getActionParamApplyAndSave() const
{
    return m_app->getActionParamApplyAndSave();
}

UICUtil::CUIActionParamRevertAndSave* CUICSewWin::getActionParamRevertAndSave() const
{
    return m_app->getActionParamRevertAndSave();
}

CUIActionSewRemoveAllPatterns* CUICSewWin::getActionRemoveAllPatterns() const
{
    return m_app->getActionRemoveAllPatterns();
}

// createActionGestureDelete wraps what this returns, so a swipe and a button bound to this name
// run the same action.
CUIActionSewRemovePattern* CUICSewWin::getActionRemovePattern() const
{
    return m_app->getActionRemovePattern();
}

CUIActionSewRemovePatternFromPersonalProgram* CUICSewWin::getActionRemovePatternFromPersonalProgram() const
{
    return m_app->getActionRemovePatternFromPersonalProgram();
}

CUIActionSewResetStitchSettings* CUICSewWin::getActionResetStitchSettings() const
{
    return m_app->getActionResetStitchSettings();
}

CUIActionSewRewindToStart* CUICSewWin::getActionRewindToStart() const
{
    return m_app->getActionRewindToStart();
}

UICUtil::CUIActionSaveRestoreParams* CUICSewWin::getActionSaveRestoreParams() const
{
    return m_app->getActionSaveRestoreParams();
}

CUIActionSewSaveStitchSettings* CUICSewWin::getActionSaveStitchSettings() const
{
    return m_app->getActionSaveStitchSettings();
}

CUICSewModelHasLengthControlFeature* CUICSewWin::getModelHasLengthControlFeature() const
{
    return m_app->getModelHasLengthControlFeature();
}

CUICSewModelIsManualSegmentFeatureActive* CUICSewWin::getModelIsManualSegmentFeatureActive() const
{
    return m_app->getModelIsManualSegmentFeatureActive();
}

UICUtil::CUIModelValue* CUICSewWin::getModelValue() const
{
    return m_app->getModelValue();
}

CUICSewModelPositionAtCombiBegin* CUICSewWin::getModelPositionAtCombiBegin() const
{
    return m_app->getModelPositionAtCombiBegin();
}

CUICSewModelPresserFootWarning* CUICSewWin::getModelPresserFootWarning() const
{
    return m_app->getModelPresserFootWarning();
}

UICUtil::CUIModelSYMRunMode* CUICSewWin::getModelSYMRunMode() const
{
    return m_app->getModelSYMRunMode();
}

UICUtil::CUIModelSYMSubMode* CUICSewWin::getModelSYMSubMode() const
{
    return m_app->getModelSYMSubMode();
}

CUICSewModelStitchLength* CUICSewWin::getModelStitchLength() const
{
    return m_app->getModelStitchLength();
}

CUICSewModelStitchWidth* CUICSewWin::getModelStitchWidth() const
{
    return m_app->getModelStitchWidth();
}

// The catalog, file action, combination and text accessors further down depend on this pointer. It
// may be null, so new code that uses it needs the same test as they have.
CUICSewControl* CUICSewWin::getControl() const
{
    return m_app->getControl();
}

UICUtil::CUIVFMActionDelegator* CUICSewWin::getVFMActionDelegator() const
{
    return m_app->getVFMActionDelegator();
}

CUIActionSewClearStitchSettings* CUICSewWin::getActionClearStitchSettings() const
{
    return m_app->getActionClearStitchSettings();
}

CUIActionSewShowVentoria* CUICSewWin::getActionShowVentoria() const
{
    return m_app->getActionShowVentoria();
}

CUICSewVentoria* CUICSewWin::getVentoria() const
{
    return m_app->getVentoria();
}

// The controller's objects.

UICUtil::CUIStorageDeviceCatalog* CUICSewWin::getCatalogMyCombination() const
{
    // Fetched once into a local, so the test and the call use the same pointer. With no
    // controller, a screen that binds this view by name gets the base adapter's answer.
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getCatalogMyCombination() : nullptr;
}

UICUtil::CUIStorageDeviceCatalog* CUICSewWin::getCatalogPersonal() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getCatalogPersonal() : nullptr;
}

UICUtil::CUIStorageDeviceCatalog* CUICSewWin::getCatalogCategory() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getCatalogCategory() : nullptr;
}

UIF::CUIFValueModel* CUICSewWin::getModelFileAction() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getModelFileAction() : nullptr;
}

// Null here can mean that there is no controller to ask, which differs from a model whose value
// says "not modified"; callers should not read it as false.
UIF::CUIFValueModel* CUICSewWin::getModelIsCombiModified() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getModelIsCombiModified() : nullptr;
}

UIF::CUIFValueModel* CUICSewWin::getModelIsPersonalStitchSelected() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getModelIsPersonalStitchSelected() : nullptr;
}

UIF::CUIFValueModel* CUICSewWin::getModelPatternSelectionType() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getModelPatternSelectionType() : nullptr;
}

CUICSewStitchSnapshotCombination* CUICSewWin::getStitchSnapshotCombination() const
{
    // In lookup this result goes through a static_cast, and a null pointer stays null under it, so
    // a missing controller still reads as no match.
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getStitchSnapshotCombination() : nullptr;
}

UICUtil::CUIModelText* CUICSewWin::getModelText() const
{
    CUICSewControl* control = getControl();
    return control != nullptr ? control->getModelText() : nullptr;
}

CUICSewModelRecommendedPresserFootAlert* CUICSewWin::getModelRecommendedPresserFootAlert() const
{
    // Asks the class itself and touches neither m_app nor the controller, so the call does not
    // depend on a controller being there.
    return CUICSewModelRecommendedPresserFootAlert::getInstance();
}

// New objects.

CUICSewWin::CActionGestureDelete* CUICSewWin::createActionGestureDelete()
{
    // The gesture's constructor asserts on null, so without a remove action no gesture is made and
    // the caller gets null. Otherwise each call returns a separate gesture object with its own
    // reference on the remove action.
    CUIActionSewRemovePattern* remove = getActionRemovePattern();
    return remove != nullptr ? new CActionGestureDelete(remove) : nullptr;
}

CUICSewModelSecuritySelected* CUICSewWin::createModelSecuritySelected()
{
    // A new model per call, so two widgets that look it up do not share one. No reference is taken
    // here; the receiver has to take its own to hold the object.
    return new CUICSewModelSecuritySelected;
}

// The swipe that removes a pattern.

CUICSewWin::CActionGestureDelete::CActionGestureDelete(UIF::IUIFActionCB* action) : m_action(action)
{
    TCSI_ASSERT(action != nullptr);
    // The reference keeps the action alive as long as this gesture exists, whatever other holders
    // do. Copying is deleted in the class, so one addRef here meets one release in the destructor.
    m_action->addRef();
}

CUICSewWin::CActionGestureDelete::~CActionGestureDelete()
{
    m_action->release();
}

// Because this is empty, dragging past an edge and coming back removes nothing; only the place of
// release decides.
void CUICSewWin::CActionGestureDelete::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& /*position*/) {}

// Only the horizontal position counts: y is ignored, so a release straight above or below the row,
// between its left and right edges, does nothing.
void CUICSewWin::CActionGestureDelete::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t /*y*/)
{
    if (sender == nullptr) {
        return;
    }
    // x arrives in screen coordinates, so the edges must be in screen coordinates too; a rectangle
    // relative to a parent would shift both of them. It is read at release time, so the row's
    // position at that moment counts.
    const GkRectangle& rect = sender->RealRect();
    // Strict comparisons leave the edges inside. With left 10 and right 200, an x of 10 or 200
    // does nothing, while 9 or 201 runs the action.
    if (x > rect.right || x < rect.left) {
        // The row itself is passed on as the sender, so the remove action sees the swiped widget
        // and not this gesture.
        m_action->run(sender);
    }
}

} // namespace UICSew
