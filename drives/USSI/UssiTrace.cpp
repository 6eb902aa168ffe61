/*
 * Holds the package's trace and the code that keeps a last value and shows it.
 */
#include "drives/USSI/UssiTrace.h"

#include "messaging/TCSI/CObservableBool.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSI {

TCSI::CTraceObservable g_trace("USSI");

// Stores just the name: these objects are static in other files and may be built before g_trace.
CUssLastValue::CUssLastValue(const char* monitorName) : m_monitorName(monitorName) {}

CUssLastValue::~CUssLastValue() = default;

void CUssLastValue::forget()
{
    m_value = false;
    m_monitor.reset();
}

void CUssLastValue::record(bool value)
{
    m_value = value;
    // The first record, also the first after forget, makes the monitor value with the value
    // already in it.
    if (m_monitor == nullptr) {
        m_monitor = std::make_unique<TCSI::CObservableBool>(m_monitorName, g_trace, value);
        return;
    }
    m_monitor->setValue(value);
}

} // namespace USSI
