#include "drives/USSI/UssiTrace.h"

#include "messaging/TCSI/CObservableBool.h"
#include "messaging/TCSI/CTraceObservable.h"

namespace USSI {

namespace {
// Made at the start like every package's observable, so that the command line's trace options
// know it before the first message.
TCSI::CTraceObservable g_ussiTrace("USSI");
} // namespace

TCSI::CTraceObservable& getUssiTrace()
{
    return g_ussiTrace;
}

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
    if (m_monitor == nullptr) {
        m_monitor = std::make_unique<TCSI::CObservableBool>(m_monitorName, getUssiTrace(), value);
        return;
    }
    m_monitor->setValue(value);
}

} // namespace USSI
