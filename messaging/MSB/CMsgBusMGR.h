#pragma once
// The manager of the numeric message bus: it creates the bus on its own thread, starts it in the
// initialise step, announces the start with MSBI::CMsgAppModeStarted, marks the bus ready when
// the first run mode is entered and ends it at termination. Thread: its own working thread (the
// bus's thread); getMsgBus from any thread. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "messaging/MSBI/IMsgBusMGR.h"

#include <atomic>

namespace MSB {

class CMsgBus;

class CMsgBusMGR : public SYMI::CBasicSubSystemMGR<MSBI::IMsgBusMGR> {
public:
    CMsgBusMGR();
    // Stops being the published manager, so that handlers that go later find no bus instead of a
    // deleted manager.
    ~CMsgBusMGR() override;

    void doCreateSubSystem() override;
    // Starts the bus's statechart and initialises the bus; the token fails when the statechart
    // cannot be started (or there is no bus).
    void doInitialize(Token token) override;
    // Sends MSBI::CMsgAppModeStarted with the run mode and sub-mode stored now.
    void doStart() override;
    // Every run mode reaches the bus through here: the bus becomes ready.
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    // Ends the bus (its thread deletes it) and forgets it.
    void doTerminate() override;

    MSBI::IMsgBus* getMsgBus() const override;

private:
    std::atomic<CMsgBus*> m_bus{nullptr};
};

} // namespace MSB
