#include "messaging/MSGI/CMyTimerFactory.h"

#include "framework/statecharts/FwOsTickTimer.h"
#include "messaging/MSGI/CMsgTimerTable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "platform/PlatformThread.h"

#include <mutex>

namespace MSGI {

namespace {

std::mutex g_installMutex;

} // namespace

CMyTimerFactory& CMyTimerFactory::processFactory()
{
    static CMyTimerFactory factory;
    return factory;
}

bool CMyTimerFactory::install()
{
    return install(nullptr);
}

bool CMyTimerFactory::install(FwAbstractTickTimerFactory* source)
{
    std::lock_guard lock(g_installMutex);
    if (FwTickTimerFactoryHook::get() != nullptr) {
        return false;
    }
    CMyTimerFactory& factory = processFactory();
    factory.m_source = source;
    return FwTickTimerFactoryHook::install(&factory);
}

CMyTimerFactory::CMyTimerFactory(FwAbstractTickTimerFactory* source) : m_source(source) {}

FwTickTimer* CMyTimerFactory::createRealTimeTimer(std::uint32_t tickMs, FwTickCallback callback, void* argument)
{
    CMsgTimerTable::instance().setTickPeriod(tickMs);
    m_callback = callback;
    m_argument = argument;
    if (m_source != nullptr) {
        return m_source->createRealTimeTimer(tickMs, &CMyTimerFactory::onTick, this);
    }
    // The tick outranks every framework thread, so that timeouts are counted on time even while
    // the machine is busy.
    auto* timer = new FwOsTickTimer(tickMs, &CMyTimerFactory::onTick, this, platform::kPriorityHighest);
    if (timer->getThreadHandle() == nullptr) {
        delete timer;
        return nullptr;
    }
    // The tick also drives the message timers: it may sleep only through ticks that expire none.
    CMsgTimerTable& table = CMsgTimerTable::instance();
    table.setTickClock(timer->getTickClock());
    timer->setCompanionHorizon(&CMsgTimerTable::onHorizon, &table);
    return timer;
}

FwTickTimer* CMyTimerFactory::createIdleTimer(FwTickCallback, void*)
{
    TCSI_ASSERT(false && "the message timers need a real-time tick");
    return nullptr;
}

void CMyTimerFactory::onTick(void* raw)
{
    auto* factory = static_cast<CMyTimerFactory*>(raw);
    // Both clocks step before either delivers: a framework timeout of this tick may wake a thread
    // that starts a message timer at once, and that timer must count from the next tick (20 ms
    // are two whole ticks), not be counted down by this one as it would be if the table still
    // had to step.
    CMsgTimerTable& table = CMsgTimerTable::instance();
    table.countTick();
    if (factory->m_callback != nullptr) {
        factory->m_callback(factory->m_argument);
    }
    table.deliverTick();
}

} // namespace MSGI
