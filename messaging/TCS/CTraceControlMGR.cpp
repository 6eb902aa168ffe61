/*
 * Builds the trace controller once, connects it to its callbacks and ports, and takes it down
 * again in the destructor. The controller is published twice, as the global trace controller and
 * in the atomic m_installed, and both are withdrawn before it is deleted.
 */
#include "messaging/TCS/CTraceControlMGR.h"

#include "framework/THM/CThreadMGR.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCS/CMonitorCB.h"
#include "messaging/TCS/CTraceCB.h"
#include "messaging/TCS/CTraceController.h"
#include "messaging/TCS/MonitorProtocol.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace TCS {

CTraceControlMGR::CTraceControlMGR(std::vector<TraceLevelSetting> startLevels, std::int32_t monitorWaitMs)
    : CBasicSubSystemMGR({"TCS", 30}, g_trace), m_startLevels(std::move(startLevels)), m_monitorWaitMs(monitorWaitMs)
{
    TCSI::ITraceControlMgr::setInstance(this);
}

CTraceControlMGR::~CTraceControlMGR()
{
    // Another controller may have been installed globally since; only this manager's own is
    // removed.
    if (m_controller != nullptr && TCSI::getTraceController() == m_controller.get()) {
        TCSI::setTraceController(nullptr);
    }
    m_installed.store(nullptr);
    // The controller goes before the callbacks: its destructor releases the ports, which were
    // opened with pointers to them.
    m_controller.reset();
    m_monitorCB.reset();
    m_traceCB.reset();
    if (hasThread() && THM::CThreadMGR::existingInstance() != nullptr) {
        THM::CThreadMGR::instance()->unregisterThreadOwner(this);
    }
    if (TCSI::ITraceControlMgr::peekInstance() == this) {
        TCSI::ITraceControlMgr::setInstance(nullptr);
    }
}

void CTraceControlMGR::setInstance(CTraceControlMGR*) {}

void CTraceControlMGR::initialize()
{
    std::call_once(m_initialized, [this] {
        m_monitorCB = std::make_unique<CMonitorCB>();
        m_traceCB = std::make_unique<CTraceCB>();
        // The start-up has registered the manager already; one thread serves it.
        if (!hasThread()) {
            registerAtThreadManager();
        }
        m_controller = std::make_unique<CTraceController>(getThread(), m_startLevels, m_monitorWaitMs);
        CTraceLevelControl().applyLevels(m_startLevels);
        TCSI::setTraceController(m_controller.get());
        m_installed.store(m_controller.get());
        // Set before the ports open, so that a callback arriving during opening already finds the
        // controller.
        m_monitorCB->setController(m_controller.get());
        m_traceCB->setController(m_controller.get());

        SPDI::ISerialProtokollMGR* link = SPDI::ISerialProtokollMGR::getInstance();
        SPDI::IProtokollPort* tracePort = link != nullptr ? link->openPort(kTracePortNumber, m_traceCB.get()) : nullptr;
        // Without a link tracePort is null too, so this check stops before link is used below.
        TCSI_ASSERT_AT(tracePort != nullptr, 69);
        SPDI::IProtokollPort* monitorPort = link->openPort(kMonitorPortNumber, m_monitorCB.get());
        TCSI_ASSERT_AT(monitorPort != nullptr, 72);
        m_controller->setPorts(tracePort, monitorPort);
        // Started last, because its states read the monitor port and write through the trace port.
        TCSI_ASSERT_AT(m_controller->startBehavior(), 75);
    });
}

TCSI::ITraceController* CTraceControlMGR::getTraceController()
{
    return m_installed.load();
}

} // namespace TCS
