#pragma once
// The generic part of the embroidery sub-application, the UI of the run mode "Embroidery": it
// creates the embroidery controller (whose value-model part is the main card deck of the
// embroidery screens), the storage-device catalog view of the designs, the key bindings'
// delegator, the run-mode actions' factory and the stitch-out action. The product's embroidery
// sub-application derives from it, creates the things, adds its windows and binds the keys.
// This least form leaves the setup and run-mode hooks to their product overrides.
// Thread: the UI thread. Every object it creates is a thing of its container and follows its
// life cycle; the pointers stay valid until the things are terminated.
#include "ui/UICI/IUISubApp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
} // namespace UICUtil

namespace UICEby {

class CUIActionEbyStitchOut;
class CUICEbyControl;

class CUICEbyApp : public UICI::IUISubApp {
public:
    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUICEbyApp(FwThread* thread);
    // Ends the things that no terminate step ended, then deletes the action delegator.
    ~CUICEbyApp() override;

    const char* getHandlerName() const override { return "UISubAppEmbroidery"; }

    // Creates its objects and adds them to the things, without running their create step.
    bool create() override;
    // Opens the hoop selection; nothing here (the product has the window).
    virtual void showHoopSelection();

    UICEby::CUICEbyControl* getControl() const { return m_control; }
    UICUtil::CUIStorageDeviceCatalog* getCatalog() const { return m_catalog; }
    UICUtil::CUIVFMActionDelegator* getActionDelegator() const { return m_actionDelegator; }
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory() const { return m_modeActions; }
    CUIActionEbyStitchOut* getActionStitchOut() const { return m_stitchOut; }

private:
    CUICEbyControl* m_control = nullptr;
    UICUtil::CUIStorageDeviceCatalog* m_catalog = nullptr;
    UICUtil::CUIVFMActionDelegator* m_actionDelegator = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* m_modeActions = nullptr;
    CUIActionEbyStitchOut* m_stitchOut = nullptr;
};

} // namespace UICEby
