#pragma once
// The events of the host service. The PC link's and the commands' callbacks and the notification
// sources of other threads post them to the service, which handles them on its own thread. Each
// class keeps a pool of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace ADX {

enum AdxEventId : std::int32_t {
    kEvADXStart = 2801,
    kEvADXDataReceived = 2802,
    kEvADXCommError = 2803,
    kEvADXCommandReceived = 2804,
    kEvADXInvalidCommand = 2805,
    kEvADXErrorRecovered = 2806,
    kEvADXCommandDone = 2807,
    kEvADXTimeout = 2808,
};

#define ADX_PLAIN_EVENT(Name, Id)                                                                                      \
    class Name : public FwEvent {                                                                                      \
        MMU_POOLED_CLASS                                                                                               \
        Name() : FwEvent(Id) {}                                                                                        \
    };

ADX_PLAIN_EVENT(evADXStart, kEvADXStart)
ADX_PLAIN_EVENT(evADXDataReceived, kEvADXDataReceived)
ADX_PLAIN_EVENT(evADXCommError, kEvADXCommError)
ADX_PLAIN_EVENT(evADXCommandReceived, kEvADXCommandReceived)
ADX_PLAIN_EVENT(evADXInvalidCommand, kEvADXInvalidCommand)
ADX_PLAIN_EVENT(evADXErrorRecovered, kEvADXErrorRecovered)
ADX_PLAIN_EVENT(evADXTimeout, kEvADXTimeout)

#undef ADX_PLAIN_EVENT

// A command has ended; result tells whether it succeeded (false where no result is known).
class evADXCommandDone : public FwEvent {
    MMU_POOLED_CLASS
public:
    explicit evADXCommandDone(bool result) : FwEvent(kEvADXCommandDone), m_result(result) {}
    bool getResult() const { return m_result; }

private:
    bool m_result;
};

} // namespace ADX
