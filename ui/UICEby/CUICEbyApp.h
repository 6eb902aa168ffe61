#pragma once
// The generic part of the embroidery sub-application, the UI of the run mode "Embroidery": the
// root of the embroidery UI's object tree. create makes every long-lived object of the embroidery
// screens (the combined design, the thread brands, the hoop model, the design catalog, the
// drawer, the endless embroidery, the controller, the knob actions, the 25 actions and the
// utilities the windows bind), in a fixed order, each a thing of its container; the accessors
// give them to the windows. It reacts to the run mode's start (the test design or the user's
// designs) and to the setup opening and closing over it.
// The product's embroidery sub-application derives from it, adds its windows and binds the keys.
// Thread: the UI thread. Every object it creates is a thing of its container and follows its
// life cycle; the pointers are null before create and stay valid until the things are terminated.
#include "framework/SYMI/RunModes.h"
#include "ui/UICI/IUISubApp.h"

#include <cstdint>

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionSaveRestoreParams;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
} // namespace UICUtil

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
class CUICEbyCombinedDesign;
class CUICEbyControl;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelHoop;
class CUICEbyModelIncrementKnobActions;
class CUICEbyThreadBrand;

class CUICEbyApp : public UICI::IUISubApp {
public:
    // The sub-mode that stitches the test design.
    static constexpr std::int32_t kSubModeTestPattern = SYMI::eUserEbyTestPattern;

    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUICEbyApp(FwThread* thread);
    // Ends the things that no terminate step ended, then deletes those that their terminate does
    // not delete.
    ~CUICEbyApp() override;

    const char* getHandlerName() const override { return "UISubAppEmbroidery"; }

    // Creates its objects and adds them to the things, without running their create step.
    bool create() override;

    // The setup-open model reads 1 while the setup is open over the embroidery.
    void onEnterSetup() override;
    // Closes the setup-open model and asks the catalog to open its device again.
    void onExitSetup() override;
    // Nothing to finish: confirms at once.
    void onPrepareModeChange(UICI::CUIConfirmationTokenHandle handle) override;
    // The test design for the test-pattern sub-mode, else the user's designs when the catalog has
    // no device open; the setup is closed.
    void onStartRunMode(std::int32_t runMode, std::int32_t subMode) override;

    // Opens the hoop selection; nothing here (the product has the window).
    virtual void showSelectHoop();

    // A new transformation action of the kind on the combined design (no reference taken).
    CUIActionEbyTransformDesign* createActionTransformDesign(std::int32_t kind);

    CUIActionEbyAddDesign* getActionAddDesign() const { return m_addDesign; }
    CUIActionEbyAdjustThreadTension* getActionAdjustThreadTension() const { return m_adjustThreadTension; }
    CUIActionEbyCalibrate* getActionCalibrate() const { return m_calibrate; }
    CUIActionEbyChangeStitchSettings* getActionChangeStitchSettings() const { return m_changeStitchSettings; }
    CUIActionEbyChangeThreadBrand* getActionChangeThreadBrand() const { return m_changeThreadBrand; }
    CUIActionEbyCheckDesignBottomLeft* getActionCheckDesignBottomLeft() const { return m_checkBottomLeft; }
    CUIActionEbyCheckDesignBottomRight* getActionCheckDesignBottomRight() const { return m_checkBottomRight; }
    CUIActionEbyCheckDesignCenter* getActionCheckDesignCenter() const { return m_checkCenter; }
    CUIActionEbyCheckDesignOutline* getActionCheckDesignOutline() const { return m_checkOutline; }
    CUIActionEbyCheckDesignTopLeft* getActionCheckDesignTopLeft() const { return m_checkTopLeft; }
    CUIActionEbyCheckDesignTopRight* getActionCheckDesignTopRight() const { return m_checkTopRight; }
    CUIActionEbyDeleteDesign* getActionDeleteDesign() const { return m_deleteDesign; }
    CUIActionEbyEditDesign* getActionEditDesign() const { return m_editDesign; }
    CUIActionEbyEndlessFillHoop* getActionEndlessFillHoop() const { return m_endlessFillHoop; }
    CUIActionEbyEscape* getActionEscape() const { return m_escape; }
    CUIActionEbyGoToUserStitch* getActionGoToUserStitch() const { return m_goToUserStitch; }
    CUIActionEbyMoveHoopToThreadingPosition* getActionMoveHoopToThreadingPosition() const
    {
        return m_threadingPosition;
    }
    CUIActionEbyNewDesign* getActionNewDesign() const { return m_newDesign; }
    CUIActionEbyOK* getActionOK() const { return m_ok; }
    CUIActionEbySaveDesign* getActionSaveDesign() const { return m_saveDesign; }
    CUIActionEbySelectDesignByNumber* getActionSelectDesignByNumber() const { return m_selectByNumber; }
    CUIActionEbySelectHoop* getActionSelectHoop() const { return m_selectHoop; }
    CUIActionEbySkipStitches* getActionSkipStitches() const { return m_skipStitches; }
    CUIActionEbyStitchOut* getActionStitchOut() const { return m_stitchOut; }
    CUIActionEbyUndoSkipStitches* getActionUndoSkipStitches() const { return m_undoSkipStitches; }
    UICUtil::CUIActionInvokeSYMModeFactory* getModeActionFactory() const { return m_modeActions; }
    UICUtil::CUIActionSaveRestoreParams* getSaveRestoreParams() const { return m_saveRestore; }
    CUICEbyCombinedDesign* getCombinedDesign() const { return m_design; }
    CUICEbyControl* getControl() const { return m_control; }
    CUICEbyDrawer* getDrawer() const { return m_drawer; }
    CUICEbyEndlessEby* getEndlessEby() const { return m_endless; }
    CUICEbyModelHoop* getModelHoop() const { return m_hoop; }
    CUICEbyModelIncrementKnobActions* getModelIncrementKnobActions() const { return m_knobActions; }
    CUICEbyThreadBrand* getThreadBrand() const { return m_threadBrand; }
    UICUtil::CUIStorageDeviceCatalog* getStorageDeviceCatalog() const { return m_catalog; }
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator() const { return m_actionDelegator; }
    UICUtil::CUIModelValue* getSetupOpenModel() const { return m_setupOpen; }

private:
    CUICEbyCombinedDesign* m_design = nullptr;
    CUICEbyThreadBrand* m_threadBrand = nullptr;
    CUICEbyModelHoop* m_hoop = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalog = nullptr;
    CUICEbyDrawer* m_drawer = nullptr;
    CUICEbyEndlessEby* m_endless = nullptr;
    CUICEbyControl* m_control = nullptr;
    CUICEbyModelIncrementKnobActions* m_knobActions = nullptr;
    CUIActionEbyOK* m_ok = nullptr;
    CUIActionEbyEscape* m_escape = nullptr;
    CUIActionEbyEditDesign* m_editDesign = nullptr;
    CUIActionEbyNewDesign* m_newDesign = nullptr;
    CUIActionEbyAddDesign* m_addDesign = nullptr;
    CUIActionEbyEndlessFillHoop* m_endlessFillHoop = nullptr;
    CUIActionEbyCheckDesignOutline* m_checkOutline = nullptr;
    CUIActionEbyCheckDesignTopLeft* m_checkTopLeft = nullptr;
    CUIActionEbyCheckDesignTopRight* m_checkTopRight = nullptr;
    CUIActionEbyCheckDesignBottomLeft* m_checkBottomLeft = nullptr;
    CUIActionEbyCheckDesignBottomRight* m_checkBottomRight = nullptr;
    CUIActionEbyCheckDesignCenter* m_checkCenter = nullptr;
    CUIActionEbyStitchOut* m_stitchOut = nullptr;
    CUIActionEbySelectDesignByNumber* m_selectByNumber = nullptr;
    CUIActionEbySkipStitches* m_skipStitches = nullptr;
    CUIActionEbyGoToUserStitch* m_goToUserStitch = nullptr;
    CUIActionEbyUndoSkipStitches* m_undoSkipStitches = nullptr;
    CUIActionEbyMoveHoopToThreadingPosition* m_threadingPosition = nullptr;
    CUIActionEbyAdjustThreadTension* m_adjustThreadTension = nullptr;
    CUIActionEbySaveDesign* m_saveDesign = nullptr;
    CUIActionEbyDeleteDesign* m_deleteDesign = nullptr;
    CUIActionEbyChangeThreadBrand* m_changeThreadBrand = nullptr;
    CUIActionEbyChangeStitchSettings* m_changeStitchSettings = nullptr;
    CUIActionEbySelectHoop* m_selectHoop = nullptr;
    UICUtil::CUIVFMActionDelegator* m_actionDelegator = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* m_modeActions = nullptr;
    UICUtil::CUIActionSaveRestoreParams* m_saveRestore = nullptr;
    CUIActionEbyCalibrate* m_calibrate = nullptr;
    UICUtil::CUIModelValue* m_setupOpen = nullptr;
};

} // namespace UICEby
