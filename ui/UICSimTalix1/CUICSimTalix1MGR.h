#pragma once
// The manager of the simulation UI: it brings the simulation window up and down with the system's
// life cycle. It creates the simulation sub-application and the simulation window, makes the
// window the UI platform's window manager, and passes the life-cycle steps on to the
// sub-application. It has no run-mode behaviour: every run mode's entry is confirmed at once.
// The item sender is part of the manager but sends nothing.
// Thread: the UI thread ("WinThread"): the system manager's runner calls every step there. Owned
// by its subsystem runner; sub-application and window live until the manager goes.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "framework/SYMI/CBasicSubSystemMGR.h"

namespace UICSim {
class CUISimulation;
} // namespace UICSim

namespace UICSimTalix1 {

class CUIWinSimulation;

class CUICSimTalix1MGR : public SYMI::CBasicSubSystemMGR<>,
                         public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr std::uint32_t kPriority = 29;

    // The subsystem's name, not the sender's.
    using SYMI::CBasicSubSystemMGR<>::getName;

    CUICSimTalix1MGR();
    // Deletes window and sub-application (after the terminate step, when the program ends); the
    // window stops being the UI platform's window manager first.
    ~CUICSimTalix1MGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CUICSimTalix1MGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CUICSimTalix1MGR* getInstance();

    // Creates the sub-application and its objects, then the window on it.
    void doCreateSubSystem() override;
    // Nothing is read.
    bool doReadConfiguration() override;
    // False without the UI platform manager; otherwise the sub-application's relations and, only
    // when they resolve, the window's installation as window manager; then the window's panel
    // picture starts decoding ahead.
    bool doResolveRelations() override;
    // Starts the sub-application on the UI thread and initialises it with a token chained to the
    // step's; fails the step without a UI thread or when the sub-application does not start.
    void doInitialize(Token token) override;
    void doStart() override;
    // De-initialises the sub-application with a token chained to the step's.
    void doPrepareTerminate(Token token) override;
    void doTerminate() override;
    // Confirmed at once; nothing else happens.
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;

    UICSim::CUISimulation* getSimulation() const { return m_simulation; }
    CUIWinSimulation* getWindow() const { return m_window; }

private:
    void bindForTermination();
    UICSim::CUISimulation* m_simulation = nullptr;
    CUIWinSimulation* m_window = nullptr;
};

} // namespace UICSimTalix1
