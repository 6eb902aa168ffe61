#pragma once
// Package-internal: the trace observable of the safety-circuit interface, "USSI" (default level
// Warning), which owns the monitor values "USS State" and "USS Set".
#include "messaging/MSGI/CLastKept.h"

#include <memory>

namespace TCSI {
class CObservableBool;
class CTraceObservable;
} // namespace TCSI

namespace USSI {

extern TCSI::CTraceObservable g_trace;

// The last delivered value of a message class, shown as a monitor value of that name: made at the
// first record, set at every later one, kept until the framework ends. Guarded by the class's
// channel mutex: records in its deliver, reads under the mutex.
class CUssLastValue : public MSGI::CLastKept {
public:
    explicit CUssLastValue(const char* monitorName);
    ~CUssLastValue();
    CUssLastValue(const CUssLastValue&) = delete;
    CUssLastValue& operator=(const CUssLastValue&) = delete;

    void record(bool value);
    // False before the first record.
    bool get() const { return m_value; }

private:
    // The framework's end forgets the value and the monitor value made for it.
    void forget() override;

    const char* m_monitorName;
    bool m_value = false;
    std::unique_ptr<TCSI::CObservableBool> m_monitor;
};

} // namespace USSI
