#pragma once
// A named switch that a component publishes for the PC monitor and the UI: written as the
// owner's trace observable id, the name, type code 0 and the value. It is listed with the
// observables administrator while it lives. Thread: any; the value is fixed at construction.
#include "messaging/TCSI/IObservable.h"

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

    bool getValue() const { return m_value; }

    void writeState(BTI::ITypedWriter& writer) override;

private:
    std::uint32_t m_ownerId;
    std::string m_name;
    const bool m_value;
};

} // namespace TCSI
