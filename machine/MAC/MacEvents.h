#pragma once
// The machine controller's events (ids 28201 to 28214), handled on the machine controller's
// thread by the mode controller, the start-up mode investigator and the start-up keys. The
// events without parameters of the first group come from the framework's event memory; the others
// take their blocks from a pool of 8 of their own. An event that carries a confirmation token holds
// a reference to it until it is freed: handling or discarding it confirms its share of the step.
#include "framework/MMU/PooledClass.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <utility>

namespace MAC {

enum MacEventId : std::int32_t {
    kEvMACEnterPreviousMode = 28201,
    kEvMACSystemManagerDone = 28202,
    kEvMACEnterInitialMode = 28203,
    kEvMACRestrictionSet = 28204,
    kEvMACEnterRunMode = 28205,
    kEvMACDeInit = 28206,
    kEvMACEnterPreviousRunMode = 28207,
    kEvMACProductionTest = 28208,
    kEvMACVirtualFunctionCalled = 28209,
    kEvMACEnterInitialRunMode = 28210,
    kEvMACMotorStart = 28211,
    kEvMACMotorStop = 28212,
    kEvMACAutomaticUpdate = 28213,
    kEvMACRestrictionNotSet = 28214,
};

// An event without parameters from the framework's event memory.
template <std::int32_t Id>
class CMacEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CMacEvent() : FwEvent(Id) {}
};

using evMACEnterPreviousMode = CMacEvent<kEvMACEnterPreviousMode>;
using evMACSystemManagerDone = CMacEvent<kEvMACSystemManagerDone>;
using evMACEnterInitialMode = CMacEvent<kEvMACEnterInitialMode>;
using evMACRestrictionSet = CMacEvent<kEvMACRestrictionSet>;

// A requested mode, from the framework's event memory.
template <std::int32_t Id>
class CMacModeEvent : public FwEvent {
public:
    static constexpr std::int32_t kId = Id;
    CMacModeEvent(std::int32_t runMode, std::int32_t subMode) : FwEvent(Id), runMode(runMode), subMode(subMode) {}
    std::int32_t runMode;
    std::int32_t subMode;
};

using evMACEnterRunMode = CMacModeEvent<kEvMACEnterRunMode>;
using evMACEnterInitialRunMode = CMacModeEvent<kEvMACEnterInitialRunMode>;

class evMACDeInit : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACDeInit;
    explicit evMACDeInit(SYMI::CConfirmationTokenPtr token) : FwEvent(kId), token(std::move(token)) {}
    // Empty when the step that ends has no token (the end of the investigation).
    SYMI::CConfirmationTokenPtr token;
};

class evMACEnterPreviousRunMode : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACEnterPreviousRunMode;
    evMACEnterPreviousRunMode() : FwEvent(kId) {}
};

// An answer to the start-up question for a preferred mode.
class evMACProductionTest : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACProductionTest;
    evMACProductionTest(bool wanted, std::int32_t subMode, std::int32_t runMode)
        : FwEvent(kId), wanted(wanted), subMode(subMode), runMode(runMode)
    {
    }
    bool wanted;
    std::int32_t subMode;
    std::int32_t runMode;
};

class evMACAutomaticUpdate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACAutomaticUpdate;
    evMACAutomaticUpdate(bool wanted, std::int32_t subMode, std::int32_t runMode)
        : FwEvent(kId), wanted(wanted), subMode(subMode), runMode(runMode)
    {
    }
    bool wanted;
    std::int32_t subMode;
    std::int32_t runMode;
};

class evMACVirtualFunctionCalled : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACVirtualFunctionCalled;
    evMACVirtualFunctionCalled() : FwEvent(kId) {}
};

class evMACMotorStart : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACMotorStart;
    evMACMotorStart() : FwEvent(kId) {}
};

class evMACMotorStop : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACMotorStop;
    evMACMotorStop() : FwEvent(kId) {}
};

class evMACRestrictionNotSet : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = kEvMACRestrictionNotSet;
    evMACRestrictionNotSet() : FwEvent(kId) {}
};

} // namespace MAC
