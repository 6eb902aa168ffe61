/*
 * Ties the bus's life to the subsystem steps through one atomic pointer, null before creation and
 * after termination; the steps that use the bus test it first, and other threads read it.
 */
#include "messaging/MSB/CMsgBusMGR.h"

#include "messaging/MSB/CMsgBus.h"
#include "messaging/MSB/MsbTrace.h"
#include "messaging/MSBI/CMsgAppModeStarted.h"

namespace MSB {

CMsgBusMGR::CMsgBusMGR() : CBasicSubSystemMGR({"MSB", 12}, g_trace)
{
    setVersion("MSB", 1, 2, 3);
}

CMsgBusMGR::~CMsgBusMGR()
{
    SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::clearInstanceIf(this);
}

void CMsgBusMGR::doCreateSubSystem()
{
    CBasicSubSystemMGR::doCreateSubSystem();
    m_bus = new CMsgBus(getThread());
}

void CMsgBusMGR::doInitialize(Token token)
{
    CBasicSubSystemMGR::doInitialize(token);
    CMsgBus* bus = m_bus;
    if (bus == nullptr || !bus->startBehavior()) {
        token->reportFailure();
        return;
    }
    // Must follow startBehavior, because the event moves the bus to Idle only once its statechart
    // runs.
    bus->initialize();
}

void CMsgBusMGR::doStart()
{
    if (CMsgBus* bus = m_bus) {
        bus->sendMsg(new MSBI::CMsgAppModeStarted(getRunMode(), getSubMode()));
    }
}

void CMsgBusMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    if (CMsgBus* bus = m_bus) {
        bus->setReady(true);
    }
}

void CMsgBusMGR::doTerminate()
{
    CBasicSubSystemMGR::doTerminate();
    // Emptying the pointer before ending the bus makes later getMsgBus calls return null, and a
    // repeated call finds nothing to end.
    if (CMsgBus* bus = m_bus.exchange(nullptr)) {
        bus->terminate();
    }
}

MSBI::IMsgBus* CMsgBusMGR::getMsgBus() const
{
    return m_bus.load();
}

} // namespace MSB
