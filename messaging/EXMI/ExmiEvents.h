#pragma once
// The events of the exception handlers' automatons; they run on the observer's thread.
#include "framework/statecharts/FwEvent.h"
#include "messaging/EXMI/IException.h"

#include <cstdint>

namespace EXMI {

// One exception for the observer. The event holds a reference on the exception for as long as it
// exists, so a dropped event gives it back too.
class evEXMIException : public FwEvent {
public:
    static constexpr std::int32_t kId = 11601;
    // Takes a reference.
    explicit evEXMIException(IException* exception) : FwEvent(kId), m_exception(exception) { m_exception->addRef(); }
    ~evEXMIException() override { m_exception->release(); }
    IException* getException() const { return m_exception; }

private:
    IException* m_exception;
};

// Ends the automaton; the framework then deletes it.
class evEXMITerminate : public FwEvent {
public:
    static constexpr std::int32_t kId = 11602;
    evEXMITerminate() : FwEvent(kId) {}
};

} // namespace EXMI
