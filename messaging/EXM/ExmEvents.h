#pragma once
// The events of the registration server's statechart; they run on the exception manager's thread.
#include "framework/statecharts/FwEvent.h"
#include "messaging/EXMI/IException.h"

#include <cstdint>

namespace EXM {

// One exception for the observers and the bus. The event holds a reference on the exception for
// as long as it exists, dispatched or dropped.
class evEXMPropagate : public FwEvent {
public:
    static constexpr std::int32_t kId = 601;
    // Takes a reference.
    explicit evEXMPropagate(EXMI::IException* exception) : FwEvent(kId), m_exception(exception)
    {
        m_exception->addRef();
    }
    ~evEXMPropagate() override { m_exception->release(); }
    EXMI::IException* getException() const { return m_exception; }

private:
    EXMI::IException* m_exception;
};

// Ends the registration server's statechart.
class evEXMTerminate : public FwEvent {
public:
    static constexpr std::int32_t kId = 604;
    evEXMTerminate() : FwEvent(kId) {}
};

// The heap passed its notice threshold (false) or nearly reached its limit (true).
class evEXMLowMemory : public FwEvent {
public:
    static constexpr std::int32_t kId = 605;
    explicit evEXMLowMemory(bool outOfMemory) : FwEvent(kId), m_outOfMemory(outOfMemory) {}
    bool isOutOfMemory() const { return m_outOfMemory; }

private:
    bool m_outOfMemory;
};

// Asks for the trace to be written out.
class evEXMDrainTrace : public FwEvent {
public:
    static constexpr std::int32_t kId = 606;
    evEXMDrainTrace() : FwEvent(kId) {}
};

} // namespace EXM
