#pragma once
// A named 32-bit float value that a component publishes for the PC monitor and the UI (a
// pressure, a position): written as the owner's trace observable id, the name, type code 6 and the
// value. It is listed with the observables administrator while it lives. Thread: the owner sets
// the value on its own thread while the monitor reads it from its thread, so the value is one
// atomic word.
#include "messaging/TCSI/IObservable.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace TCSI {

class CTraceObservable;

class CObservableFloat : public IObservable {
public:
    // Copies the name and takes the owner's id.
    CObservableFloat(std::string name, const CTraceObservable& owner, float value);
    ~CObservableFloat() override;

    CObservableFloat(const CObservableFloat&) = delete;
    CObservableFloat& operator=(const CObservableFloat&) = delete;

    // The owner calls this whenever the published value changes.
    void setValue(float value) { m_value.store(value, std::memory_order_relaxed); }
    float getValue() const { return m_value.load(std::memory_order_relaxed); }

    void writeState(BTI::ITypedWriter& writer) override;

private:
    std::uint32_t m_ownerId;
    std::string m_name;
    std::atomic<float> m_value;
};

} // namespace TCSI
