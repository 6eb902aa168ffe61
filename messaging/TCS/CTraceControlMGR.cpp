#include "messaging/TCS/CTraceControlMGR.h"

#include "framework/BTI/CMutexGuard.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace TCS {

TCSI::CTraceObservable g_trace("TCS");

CTraceControlMGR::CTraceControlMGR(std::vector<TraceLevelSetting> startLevels)
    : CBasicSubSystemMGR({"TCS", 30}, g_trace), m_startLevels(std::move(startLevels))
{
    TCSI::ITraceControlMgr::setInstance(this);
}

CTraceControlMGR::~CTraceControlMGR()
{
    if (m_controller != nullptr && TCSI::getTraceController() == m_controller.get()) {
        TCSI::setTraceController(nullptr);
    }
    if (TCSI::ITraceControlMgr::peekInstance() == this) {
        TCSI::ITraceControlMgr::setInstance(nullptr);
    }
}

void CTraceControlMGR::setInstance(CTraceControlMGR*) {}

void CTraceControlMGR::initialize()
{
    std::call_once(m_initialized, [this] {
        m_controller = std::make_unique<CConsoleTraceController>();
        TCSI::setTraceController(m_controller.get());
        m_installed.store(m_controller.get());
        applyStartLevels();
    });
}

void CTraceControlMGR::applyStartLevels()
{
    BTI::CMutexGuard guard(TCSI::CTraceObservable::traceMutex());
    for (const TraceLevelSetting& setting : m_startLevels) {
        for (TCSI::CTraceObservable* observable : TCSI::CTraceObservable::registry()) {
            if (setting.observable == observable->getName()) {
                observable->setLevel(setting.level);
            }
        }
    }
}

TCSI::ITraceController* CTraceControlMGR::getTraceController()
{
    return m_installed.load();
}

} // namespace TCS
