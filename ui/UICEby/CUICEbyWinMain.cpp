/*
 * Gives the windows of the embroidery UI one place to reach its actions and models, either through
 * typed getters or by name through lookup. Most getters only forward to the sub-application at the
 * moment of the call; nothing is cached here, so a result is as current, and as possibly null, as
 * what the sub-application holds then. The create methods instead make an object for one widget,
 * and some return null while the combined design or the control they need is absent. The file ends
 * with the swipe action, which wraps the design's delete action and runs it when the pen position
 * lies sideways outside the widget.
 */
#include "ui/UICEby/CUICEbyWinMain.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUIActionEbyCalibrate.h"
#include "ui/UICEby/CUIActionEbyControl.h"
#include "ui/UICEby/CUIActionEbySelectHoop.h"
#include "ui/UICEby/CUIActionEbyTransformDesign.h"
#include "ui/UICEby/CUICEbyApp.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyModelDesignStack.h"
#include "ui/UICEby/CUICEbyModelDesignStackAdd.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CUICEbyModelIncrementKnobActions.h"
#include "ui/UICEby/CUICEbyModelSecuritySelected.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/CUIModelValue.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalog.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICEby {

// The pointer is kept as it is, without a reference or a copy, and almost every method here
// dereferences it without a test of its own. The sub-application must therefore be given and must
// outlive this object.
CUICEbyWinMain::CUICEbyWinMain(CUICEbyApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
}

// The id is narrowed to 16 bits before the search, so only 0 to 65535 arrive unchanged: 65537
// would ask for parameter 1, and -1 for parameter 65535. The result is null while the
// sub-application has no parameters.
UICI::CUIParamAdapter* CUICEbyWinMain::getParamAdapter(int parameterId)
{
    UICI::CUIParameters* parameters = m_app->getParameters();
    return parameters != nullptr ? parameters->getParamAdapter(static_cast<std::uint16_t>(parameterId)) : nullptr;
}

// Turns a name into an object by calling the matching getter or create method on this window. A
// get entry hands out the shared object on each call, while a create entry makes a new one each
// time, so looking up a create name merely to test whether it exists has a cost. A method that is
// to be reachable by name needs its own entry here; declaring the getter is not enough.
UIF::IUIFReferenceCounted* CUICEbyWinMain::lookup(std::string_view name)
{
    using Ref = UIF::IUIFReferenceCounted*;
    using Win = CUICEbyWinMain;
    // The lambdas capture nothing and receive the window as an argument, which lets one constant
    // table serve every instance. Each pointer must convert to the reference-counted base, so the
    // class has to be complete here; a forward declaration would not do. Where an entry has a
    // static_cast, it names the base through which that conversion goes; for a class that reaches
    // the counted base along more than one path, the plain conversion would be ambiguous. Methods
    // that need an argument, such as createActionSetMode, do not fit this form and have no entry.
    static constexpr LookupEntry<Win> kTable[] = {
        {"getActionAddDesign", [](Win& w) -> Ref { return w.getActionAddDesign(); }},
        {"getActionAdjustThreadTension", [](Win& w) -> Ref { return w.getActionAdjustThreadTension(); }},
        {"getActionCalibrate", [](Win& w) -> Ref { return w.getActionCalibrate(); }},
        {"getActionChangeStitchSettings", [](Win& w) -> Ref { return w.getActionChangeStitchSettings(); }},
        {"getActionChangeThreadBrand", [](Win& w) -> Ref { return w.getActionChangeThreadBrand(); }},
        {"getActionCheckDesignBottomLeft", [](Win& w) -> Ref { return w.getActionCheckDesignBottomLeft(); }},
        {"getActionCheckDesignBottomRight", [](Win& w) -> Ref { return w.getActionCheckDesignBottomRight(); }},
        {"getActionCheckDesignCenter", [](Win& w) -> Ref { return w.getActionCheckDesignCenter(); }},
        {"getActionCheckDesignOutline", [](Win& w) -> Ref { return w.getActionCheckDesignOutline(); }},
        {"getActionCheckDesignTopLeft", [](Win& w) -> Ref { return w.getActionCheckDesignTopLeft(); }},
        {"getActionCheckDesignTopRight", [](Win& w) -> Ref { return w.getActionCheckDesignTopRight(); }},
        {"getActionDeleteDesign", [](Win& w) -> Ref { return w.getActionDeleteDesign(); }},
        {"getActionEditDesign", [](Win& w) -> Ref { return w.getActionEditDesign(); }},
        {"getActionEndlessFillHoop", [](Win& w) -> Ref { return w.getActionEndlessFillHoop(); }},
        {"getActionEscape", [](Win& w) -> Ref { return w.getActionEscape(); }},
        {"getActionGoToUserStitch", [](Win& w) -> Ref { return w.getActionGoToUserStitch(); }},
        {"getActionMoveHoopToThreadingPosition",
         [](Win& w) -> Ref { return w.getActionMoveHoopToThreadingPosition(); }},
        {"getActionNewDesign", [](Win& w) -> Ref { return w.getActionNewDesign(); }},
        {"getActionOK", [](Win& w) -> Ref { return w.getActionOK(); }},
        {"getActionSaveDesign", [](Win& w) -> Ref { return w.getActionSaveDesign(); }},
        {"getActionSelectDesignByNumber", [](Win& w) -> Ref { return w.getActionSelectDesignByNumber(); }},
        {"getActionSelectHoop", [](Win& w) -> Ref { return w.getActionSelectHoop(); }},
        {"getActionSkipStitches", [](Win& w) -> Ref { return w.getActionSkipStitches(); }},
        {"getActionStitchOut", [](Win& w) -> Ref { return w.getActionStitchOut(); }},
        {"getActionUndoSkipStitches", [](Win& w) -> Ref { return w.getActionUndoSkipStitches(); }},
        {"getModelHoop", [](Win& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getModelHoop()); }},
        {"getModelIncrementKnobActions",
         [](Win& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getModelIncrementKnobActions()); }},
        {"getSetupOpenModel",
         [](Win& w) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.getSetupOpenModel()); }},
        {"getModelText", [](Win& w) -> Ref { return static_cast<UIF::CUIFPresentationModel*>(w.getModelText()); }},
        {"getModelDesignStackAdd",
         [](Win& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.getModelDesignStackAdd()); }},
        {"createActionGestureDelete", [](Win& w) -> Ref { return w.createActionGestureDelete(); }},
        {"createModelDesignStack",
         [](Win& w) -> Ref { return static_cast<UIF::CUIFValueModel*>(w.createModelDesignStack()); }},
        {"createModelSecuritySelected", [](Win& w) -> Ref { return w.createModelSecuritySelected(); }},
    };
    // A known name whose method returns null is treated like an unknown one. For example,
    // "getModelText" without a control yields null, the cast keeps it null, and the same name then
    // goes on to the base class.
    if (Ref found = lookupIn(kTable, *this, name)) {
        return found;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

// The sub-application's objects.

CUIActionEbyAddDesign* CUICEbyWinMain::getActionAddDesign() const
{
    return m_app->getActionAddDesign();
}

CUIActionEbyAdjustThreadTension* CUICEbyWinMain::getActionAdjustThreadTension() const
{
    return m_app->getActionAdjustThreadTension();
}

CUIActionEbyCalibrate* CUICEbyWinMain::getActionCalibrate() const
{
    return m_app->getActionCalibrate();
}

CUIActionEbyChangeStitchSettings* CUICEbyWinMain::getActionChangeStitchSettings() const
{
    return m_app->getActionChangeStitchSettings();
}

CUIActionEbyChangeThreadBrand* CUICEbyWinMain::getActionChangeThreadBrand() const
{
    return m_app->getActionChangeThreadBrand();
}

CUIActionEbyCheckDesignBottomLeft* CUICEbyWinMain::getActionCheckDesignBottomLeft() const
{
    return m_app->getActionCheckDesignBottomLeft();
}

CUIActionEbyCheckDesignBottomRight* CUICEbyWinMain::getActionCheckDesignBottomRight() const
{
    return m_app->getActionCheckDesignBottomRight();
}

CUIActionEbyCheckDesignCenter* CUICEbyWinMain::getActionCheckDesignCenter() const
{
    return m_app->getActionCheckDesignCenter();
}

CUIActionEbyCheckDesignOutline* CUICEbyWinMain::getActionCheckDesignOutline() const
{
    return m_app->getActionCheckDesignOutline();
}

CUIActionEbyCheckDesignTopLeft* CUICEbyWinMain::getActionCheckDesignTopLeft() const
{
    return m_app->getActionCheckDesignTopLeft();
}

CUIActionEbyCheckDesignTopRight* CUICEbyWinMain::getActionCheckDesignTopRight() const
{
    return m_app->getActionCheckDesignTopRight();
}

CUIActionEbyDeleteDesign* CUICEbyWinMain::getActionDeleteDesign() const
{
    return m_app->getActionDeleteDesign();
}

CUIActionEbyEditDesign* CUICEbyWinMain::getActionEditDesign() const
{
    return m_app->getActionEditDesign();
}

CUIActionEbyEndlessFillHoop* CUICEbyWinMain::getActionEndlessFillHoop() const
{
    return m_app->getActionEndlessFillHoop();
}

CUIActionEbyEscape* CUICEbyWinMain::getActionEscape() const
{
    return m_app->getActionEscape();
}

CUIActionEbyGoToUserStitch* CUICEbyWinMain::getActionGoToUserStitch() const
{
    return m_app->getActionGoToUserStitch();
}

CUIActionEbyMoveHoopToThreadingPosition* CUICEbyWinMain::getActionMoveHoopToThreadingPosition() const
{
    return m_app->getActionMoveHoopToThreadingPosition();
}

CUIActionEbyNewDesign* CUICEbyWinMain::getActionNewDesign() const
{
    return m_app->getActionNewDesign();
}

CUIActionEbyOK* CUICEbyWinMain::getActionOK() const
{
    return m_app->getActionOK();
}

CUIActionEbySaveDesign* CUICEbyWinMain::getActionSaveDesign() const
{
    return m_app->getActionSaveDesign();
}

CUIActionEbySelectDesignByNumber* CUICEbyWinMain::getActionSelectDesignByNumber() const
{
    return m_app->getActionSelectDesignByNumber();
}

CUIActionEbySelectHoop* CUICEbyWinMain::getActionSelectHoop() const
{
    return m_app->getActionSelectHoop();
}

CUIActionEbySkipStitches* CUICEbyWinMain::getActionSkipStitches() const
{
    return m_app->getActionSkipStitches();
}

CUIActionEbyStitchOut* CUICEbyWinMain::getActionStitchOut() const
{
    return m_app->getActionStitchOut();
}

CUIActionEbyUndoSkipStitches* CUICEbyWinMain::getActionUndoSkipStitches() const
{
    return m_app->getActionUndoSkipStitches();
}

// Has no entry in the table of lookup, so it is reached by a typed call only; asking for its name
// goes straight to the base class. The same holds for the save-restore, design, control, drawer,
// endless, catalog, thread-brand and delegator getters below.
UICUtil::CUIActionInvokeSYMModeFactory* CUICEbyWinMain::getModeActionFactory() const
{
    return m_app->getModeActionFactory();
}

UICUtil::CUIActionSaveRestoreParams* CUICEbyWinMain::getSaveRestoreParams() const
{
    return m_app->getSaveRestoreParams();
}

CUICEbyCombinedDesign* CUICEbyWinMain::getCombinedDesign() const
{
    return m_app->getCombinedDesign();
}

CUICEbyControl* CUICEbyWinMain::getControl() const
{
    return m_app->getControl();
}

CUICEbyDrawer* CUICEbyWinMain::getDrawer() const
{
    return m_app->getDrawer();
}

CUICEbyEndlessEby* CUICEbyWinMain::getEndlessEby() const
{
    return m_app->getEndlessEby();
}

CUICEbyModelHoop* CUICEbyWinMain::getModelHoop() const
{
    return m_app->getModelHoop();
}

CUICEbyModelIncrementKnobActions* CUICEbyWinMain::getModelIncrementKnobActions() const
{
    return m_app->getModelIncrementKnobActions();
}

UICUtil::CUIModelValue* CUICEbyWinMain::getSetupOpenModel() const
{
    return m_app->getSetupOpenModel();
}

UICUtil::CUIStorageDeviceCatalog* CUICEbyWinMain::getStorageDeviceCatalog() const
{
    return m_app->getStorageDeviceCatalog();
}

CUICEbyThreadBrand* CUICEbyWinMain::getThreadBrand() const
{
    return m_app->getThreadBrand();
}

UICUtil::CUIVFMActionDelegator* CUICEbyWinMain::getVFMActionDelegator() const
{
    return m_app->getVFMActionDelegator();
}

// The text model belongs to the control and not to the sub-application itself, so it is null for
// as long as there is no control.
UICUtil::CUIModelText* CUICEbyWinMain::getModelText() const
{
    CUICEbyControl* control = m_app->getControl();
    return control != nullptr ? control->getModelText() : nullptr;
}

// Unlike the getters above, this asks the model's class for its instance and passes the design and
// control as they stand at this call, null included.
CUICEbyModelDesignStackAdd* CUICEbyWinMain::getModelDesignStackAdd() const
{
    return CUICEbyModelDesignStackAdd::getInstance(m_app->getCombinedDesign(), m_app->getControl());
}

// New objects for one widget.

CUICEbyWinMain::CActionGestureDelete* CUICEbyWinMain::createActionGestureDelete() const
{
    // The new object wraps the design's own action for deleting the selected design. Without a
    // design there is nothing to wrap, and the constructor demands an action, so null is returned
    // instead.
    CUICEbyCombinedDesign* design = m_app->getCombinedDesign();
    return design != nullptr ? new CActionGestureDelete(design->getActionDeleteSelectedDesign()) : nullptr;
}

UIF::IUIFActionCB* CUICEbyWinMain::createActionSetMode(std::int32_t mode) const
{
    // The control makes the action, and the mode is passed on unchecked. Without a control the
    // result is null.
    CUICEbyControl* control = m_app->getControl();
    return control != nullptr ? control->createActionSetMode(mode) : nullptr;
}

// The kind is passed through unchanged; the sub-application makes the action and decides what a
// given kind yields.
CUIActionEbyTransformDesign* CUICEbyWinMain::createActionTransformDesign(std::int32_t kind) const
{
    return m_app->createActionTransformDesign(kind);
}

CUICEbyModelDesignStack* CUICEbyWinMain::createModelDesignStack() const
{
    // Before the sub-application's create there is no design to stack.
    CUICEbyCombinedDesign* design = m_app->getCombinedDesign();
    CUICEbyControl* control = m_app->getControl();
    // The condition covers both tests, since && binds tighter than ?:. A design without a control
    // gives null just as no design does, and a lookup of this name then falls through to the base
    // class.
    return design != nullptr && control != nullptr ? new CUICEbyModelDesignStack(design, control) : nullptr;
}

// Takes nothing from the sub-application, so unlike its neighbours it works before a design or a
// control exists.
CUICEbyModelSecuritySelected* CUICEbyWinMain::createModelSecuritySelected() const
{
    return new CUICEbyModelSecuritySelected;
}

// The sideways swipe.

CUICEbyWinMain::CActionGestureDelete::CActionGestureDelete(UIF::IUIFActionCB* action) : m_action(action)
{
    TCSI_ASSERT(action != nullptr);
    m_action->addRef();
}

CUICEbyWinMain::CActionGestureDelete::~CActionGestureDelete()
{
    // Pairs with the addRef in the constructor; dropping either one would leak the action or
    // release it once too often.
    m_action->release();
}

// A call in this form deliberately has no effect; the wrapped action is run only from the overload
// with coordinates.
void CUICEbyWinMain::CActionGestureDelete::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& /*position*/) {}

// Decides by the horizontal position alone. The height is ignored, so a pen that leaves above or
// below the widget but stays within its width deletes nothing.
void CUICEbyWinMain::CActionGestureDelete::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t /*y*/)
{
    // Without a widget there is no rectangle to compare with, so the call ends before anything is
    // dereferenced.
    if (sender == nullptr) {
        return;
    }
    const GkRectangle& rect = sender->RealRect();
    // Both edges count as inside. With left 100 and right 300, x values of 100 and 300 do nothing,
    // while 99 and 301 run the action. The test holds only if x is in the same coordinates as
    // RealRect; a position relative to the widget would give wrong results for a widget that does
    // not start at 0.
    if (x < rect.left || x > rect.right) {
        m_action->run(sender);
    }
}

} // namespace UICEby
