#pragma once
// The generic part of the service sub-application, the UI of the run modes "Service" and
// "ProductionTest": it creates the sub-mode model through which the service screens show the
// test of the sub-mode. The product's service sub-application derives from it, creates the
// things, adds its windows and gives the model the sub-mode when a run mode starts.
// Thread: the UI thread. Every object it creates is a thing of its container and follows its
// life cycle; the pointers stay valid until the things are terminated.
#include "ui/UICI/IUISubApp.h"

namespace UICUtil {
class CUIModelSYMSubMode;
} // namespace UICUtil

namespace UICSrc {

class CUICSrcApp : public UICI::IUISubApp {
public:
    // The statechart is bound to the thread (null: named later by startOnThread).
    explicit CUICSrcApp(FwThread* thread);
    // Ends the things that no terminate step ended, while the parameter service is there.
    ~CUICSrcApp() override;

    const char* getHandlerName() const override { return "UISubAppService"; }

    // Creates the sub-mode model and adds it to the things, without running its create step.
    bool create() override;

    UICUtil::CUIModelSYMSubMode* getModelSubMode() const { return m_modelSubMode; }

private:
    UICUtil::CUIModelSYMSubMode* m_modelSubMode = nullptr;
};

} // namespace UICSrc
