#pragma once
// A named switch that a component publishes for the PC monitor and the UI: written as the
// owner's trace observable id, the name, type code 0 and the value. It is listed with the
// observables administrator while it lives. Thread: the owner sets the value on its thread while
// the monitor reads it from its own, so the value is one atomic flag.
#include "messaging/TCSI/IObservable.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace TCSI {

class CTraceObservable;

class CObservableBool : public IObservable {
public:
    // Copies the name and takes the owner's id.
    CObservableBool(std::string name, const CTraceObservable& owner, bool value);
    ~CObservableBool() override;

    CObservableBool(const CObservableBool&) = delete;
    CObservableBool& operator=(const CObservableBool&) = delete;

    // The owner calls this whenever the published value changes.
    void setValue(bool value) { m_value.store(value, std::memory_order_relaxed); }
    bool getValue() const { return m_value.load(std::memory_order_relaxed); }

    void writeState(BTI::ITypedWriter& writer) override;

private:
    std::uint32_t m_ownerId;
    std::string m_name;
    std::atomic<bool> m_value;
};

} // namespace TCSI
