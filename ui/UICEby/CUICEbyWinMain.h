#pragma once
// The base of the generated embroidery windows (the embroidery screens and the hoop selection):
// it gives their layouts the embroidery sub-application's actions, models and objects, makes the
// few objects that belong to one widget, and answers parameter adapters from the sub-application's
// own parameter service. The generated window derives from it, builds its widgets and closes
// itself.
// Thread: the UI thread. The sub-application is borrowed and outlives the window.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"

#include <cstdint>
#include <string_view>

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionSaveRestoreParams;
class CUIModelText;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UIF {
class IUIFActionCB;
}

namespace UICEby {

class CUIActionEbyAddDesign;
class CUIActionEbyAdjustThreadTension;
class CUIActionEbyCalibrate;
class CUIActionEbyChangeStitchSettings;
class CUIActionEbyChangeThreadBrand;
class CUIActionEbyCheckDesignBottomLeft;
class CUIActionEbyCheckDesignBottomRight;
class CUIActionEbyCheckDesignCenter;
class CUIActionEbyCheckDesignOutline;
class CUIActionEbyCheckDesignTopLeft;
class CUIActionEbyCheckDesignTopRight;
class CUIActionEbyDeleteDesign;
class CUIActionEbyEditDesign;
class CUIActionEbyEndlessFillHoop;
class CUIActionEbyEscape;
class CUIActionEbyGoToUserStitch;
class CUIActionEbyMoveHoopToThreadingPosition;
class CUIActionEbyNewDesign;
class CUIActionEbyOK;
class CUIActionEbySaveDesign;
class CUIActionEbySelectDesignByNumber;
class CUIActionEbySelectHoop;
class CUIActionEbySkipStitches;
class CUIActionEbyStitchOut;
class CUIActionEbyTransformDesign;
class CUIActionEbyUndoSkipStitches;
class CUICEbyApp;
class CUICEbyCombinedDesign;
class CUICEbyControl;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelDesignStack;
class CUICEbyModelDesignStackAdd;
class CUICEbyModelHoop;
class CUICEbyModelIncrementKnobActions;
class CUICEbyModelSecuritySelected;
class CUICEbyThreadBrand;

class CUICEbyWinMain : public UICI::IUIWinAdapter {
public:
    // Deletes the selected design when a swipe leaves the widget sideways: a gesture that ends
    // left of the widget's left edge or right of its right edge (the edges themselves are inside)
    // runs the held action with the widget; any other end does nothing.
    class CActionGestureDelete : public UIF::IUIFActionPosCB {
    public:
        // Takes a reference on the action, which must be given (assertion).
        explicit CActionGestureDelete(UIF::IUIFActionCB* action);
        // Lets go of the action.
        ~CActionGestureDelete() override;
        CActionGestureDelete(const CActionGestureDelete&) = delete;
        CActionGestureDelete& operator=(const CActionGestureDelete&) = delete;

        // The pen's messages do nothing: only the gesture's end counts.
        void run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position) override;
        void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;

    private:
        UIF::IUIFActionCB* m_action;
    };

    // The sub-application must be given (assertion).
    explicit CUICEbyWinMain(CUICEbyApp* app);

    // The adapter of the sub-application's own parameter service (also for "param:<id>").
    UICI::CUIParamAdapter* getParamAdapter(int parameterId) override;
    // The counted accessors below by their names, then the names of the window adapter. No
    // reference is taken.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    // The sub-application's objects (no reference taken for the caller).
    CUIActionEbyAddDesign* getActionAddDesign() const;
    CUIActionEbyAdjustThreadTension* getActionAdjustThreadTension() const;
    CUIActionEbyCalibrate* getActionCalibrate() const;
    CUIActionEbyChangeStitchSettings* getActionChangeStitchSettings() const;
    CUIActionEbyChangeThreadBrand* getActionChangeThreadBrand() const;
    CUIActionEbyCheckDesignBottomLeft* getActionCheckDesignBottomLeft() const;
    CUIActionEbyCheckDesignBottomRight* getActionCheckDesignBottomRight() const;
    CUIActionEbyCheckDesignCenter* getActionCheckDesignCenter() const;
    CUIActionEbyCheckDesignOutline* getActionCheckDesignOutline() const;
    CUIActionEbyCheckDesignTopLeft* getActionCheckDesignTopLeft() const;
    CUIActionEbyCheckDesignTopRight* getActionCheckDesignTopRight() const;
    CUIActionEbyDeleteDesign* getActionDeleteDesign() const;
    CUIActionEbyEditDesign* getActionEditDesign() const;
    CUIActionEbyEndlessFillHoop* getActionEndlessFillHoop() const;
    CUIActionEbyEscape* getActionEscape() const;
    CUIActionEbyGoToUserStitch* getActionGoToUserStitch() const;
    CUIActionEbyMoveHoopToThreadingPosition* getActionMoveHoopToThreadingPosition() const;
    CUIActionEbyNewDesign* getActionNewDesign() const;
    CUIActionEbyOK* getActionOK() const;
    CUIActionEbySaveDesign* getActionSaveDesign() const;
    CUIActionEbySelectDesignByNumber* getActionSelectDesignByNumber() const;
    CUIActionEbySelectHoop* getActionSelectHoop() const;
    CUIActionEbySkipStitches* getActionSkipStitches() const;
    CUIActionEbyStitchOut* getActionStitchOut() const;
    CUIActionEbyUndoSkipStitches* getActionUndoSkipStitches() const;
    UICUtil::CUIActionInvokeSYMModeFactory* getModeActionFactory() const;
    UICUtil::CUIActionSaveRestoreParams* getSaveRestoreParams() const;
    CUICEbyCombinedDesign* getCombinedDesign() const;
    CUICEbyControl* getControl() const;
    CUICEbyDrawer* getDrawer() const;
    CUICEbyEndlessEby* getEndlessEby() const;
    CUICEbyModelHoop* getModelHoop() const;
    CUICEbyModelIncrementKnobActions* getModelIncrementKnobActions() const;
    UICUtil::CUIModelValue* getSetupOpenModel() const;
    UICUtil::CUIStorageDeviceCatalog* getStorageDeviceCatalog() const;
    CUICEbyThreadBrand* getThreadBrand() const;
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const;
    // The controller's design-number text.
    UICUtil::CUIModelText* getModelText() const;
    // The one add-design stack on the combined design and the controller (the same every call).
    CUICEbyModelDesignStackAdd* getModelDesignStackAdd() const;

    // New objects for the widget that asks (no reference taken; the widget owns them).
    CActionGestureDelete* createActionGestureDelete() const;
    // The controller's action that sets its mode (page) to the mode.
    UIF::IUIFActionCB* createActionSetMode(std::int32_t mode) const;
    CUIActionEbyTransformDesign* createActionTransformDesign(std::int32_t kind) const;
    CUICEbyModelDesignStack* createModelDesignStack() const;
    CUICEbyModelSecuritySelected* createModelSecuritySelected() const;

    CUICEbyApp* getApp() const { return m_app; }

private:
    CUICEbyApp* m_app;
};

} // namespace UICEby
