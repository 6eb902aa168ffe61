#pragma once
// A named signed 32-bit value that a component publishes for the PC monitor and the UI (a
// count): written as the owner's trace observable id, the name, type code 7 and the value. It is
// listed with the observables administrator while it lives. Thread: the owner sets the value on
// its own thread while the monitor reads it from its thread, so the value is one atomic word.
#include "messaging/TCSI/IObservable.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace TCSI {

class CTraceObservable;

class CObservableLong : public IObservable {
public:
    // Copies the name and takes the owner's id.
    CObservableLong(std::string name, const CTraceObservable& owner, std::int32_t value);
    ~CObservableLong() override;

    CObservableLong(const CObservableLong&) = delete;
    CObservableLong& operator=(const CObservableLong&) = delete;

    // The owner calls this whenever the published value changes.
    void setValue(std::int32_t value) { m_value.store(value, std::memory_order_relaxed); }
    std::int32_t getValue() const { return m_value.load(std::memory_order_relaxed); }

    void writeState(BTI::ITypedWriter& writer) override;

private:
    std::uint32_t m_ownerId;
    std::string m_name;
    std::atomic<std::int32_t> m_value;
};

} // namespace TCSI
