#pragma once
// The UI manager (the UI application) as the other components see it, and its phase handling:
// every life-cycle phase goes to the UI's main application, and a phase that the system manager
// confirms asynchronously is confirmed through a UI confirmation token bound to the phase's token,
// so that it completes when the main application and everything it passed the step to have
// dropped their handles. Without a main application the phases that carry a token fail, the
// configuration and relation phases answer false, and start and terminate do nothing. The
// concrete manager only makes the main application and says where it is (getMainApp).
// Thread: the UI thread ("WinThread"): the system manager's runner calls the phases there.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>

namespace UICI {

class IUIMainApp;

class IUICMGR : public SYMI::ISubSystemMGR {
public:
    // Publishes the manager and registers it with the system manager; a null or a second one is
    // a fatal error.
    static void registerInstance(IUICMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static IUICMGR* getInstance();

    const char* getName() const override { return "UIC"; }
    bool usesWinThread() const override { return true; }

    // Binds the main application and its behaviours to the UI thread, starts them and
    // initialises the tree. Fails without a main application, a UI thread, or when the main
    // application cannot start on it.
    void doInitialize(Token token) override;
    // Confirmed at once; then the main application's onCalibrating.
    void doCalibrate(Token token) override;
    using SYMI::ISubSystemMGR::doPrepareModeChange;
    void doPrepareModeChange(Token token) override;
    void doPrepareTerminate(Token token) override;
    bool doReadConfiguration() override;
    // False without the UI platform manager or a main application.
    bool doResolveRelations() override;
    void doStart() override;
    void doTerminate() override;
    // Every run mode's entry ends here: the main application switches its sub-application.
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;

    // The main application; null before it exists.
    virtual IUIMainApp* getMainApp() = 0;
};

} // namespace UICI
