#pragma once
// The events of the IO-point interfaces. Each class takes its events from a pool of its own (8
// blocks, named after the class). The two without deletion after consumption are embedded in
// callback objects and reused: a callback on a point's thread sends them to its own reactive
// object (a stepper's interrupt, a UART's received data).
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstddef>
#include <cstdint>

namespace IOPI {

// A stepper's motion ended or an input interrupted it. Not deleted after consumption.
class evIOPIOnStepperMotorInterrupt : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7401;
    evIOPIOnStepperMotorInterrupt() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

class evIOPINewOrder : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7402;
    evIOPINewOrder(int first, int second) : FwEvent(kId), first(first), second(second) {}
    int first;
    int second;
};

class evIOPIOrderSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7403;
    explicit evIOPIOrderSent(int value) : FwEvent(kId), value(value) {}
    int value;
};

class evIOPIBufferReleased : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7404;
    explicit evIOPIBufferReleased(int value) : FwEvent(kId), value(value) {}
    int value;
};

class evIOPIConnected : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7405;
    evIOPIConnected() : FwEvent(kId) {}
};

class evIOPIDisconnected : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7406;
    evIOPIDisconnected() : FwEvent(kId) {}
};

class evIOPIReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7407;
    explicit evIOPIReceived(int value) : FwEvent(kId), value(value) {}
    int value;
};

// A UART's read request is complete. Not deleted after consumption.
class evIOPIUARTReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 7408;
    evIOPIUARTReceived() : FwEvent(kId) { setDeleteAfterConsume(false); }
};

} // namespace IOPI
