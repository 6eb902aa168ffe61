#pragma once
// The manager of the UI manager (the UI application). It goes through the life cycle and has no
// work of its own yet: it has no main application, and every phase succeeds at once instead of
// going to one. Thread: the UI thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "ui/UICI/IUICMGR.h"

namespace UICTalix0 {

class CUICTalix0MGR : public SYMI::CBasicSubSystemMGR<UICI::IUICMGR> {
public:
    CUICTalix0MGR();

    // The phases that the UI manager's base hands to the main application: confirmed at once,
    // as the system manager's defaults do.
    using SYMI::CBasicSubSystemMGR<UICI::IUICMGR>::doPrepareModeChange;
    void doPrepareModeChange(Token) override { doPrepareModeChange(); }
    void doPrepareTerminate(Token) override {}
    void doStart() override {}

    UICI::IUIMainApp* getMainApp() override { return nullptr; }
};

} // namespace UICTalix0
