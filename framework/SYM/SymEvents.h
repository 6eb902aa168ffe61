#pragma once
// The events of the system manager and its subsystem runners.
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace SYMI {
class IChangeRunModeCB;
class ISubSystemMGR;
} // namespace SYMI

namespace SYM {

enum SymEventId : std::int32_t {
    kEvSYMDone = 2601,
    kEvSYMFatalError = 2602,
    kEvSYMRegisterSubSystem = 2603,
    kEvSYMResolveRelation = 2604,
    kEvSYMChangeRunMode = 2605,
    kEvSYMTerminate = 2606,
    kEvSYMEnterRunMode = 2607,
    kEvSYMNextStep = 2608,
    kEvSYMRegisterModeMaster = 2609,
    kEvSYMSubSystemsRegistered = 2610,
    kEvSYMPrepareModeChange = 2611,
    kEvSYMSystemCalibrated = 2612,
    kEvSYMSystemInitialized = 2613,
};

// The common shape: an id and the parameters some of the events carry.
class CSymEvent : public FwEvent {
public:
    explicit CSymEvent(std::int32_t id) : FwEvent(id) {}
    SYMI::ISubSystemMGR* subsystem = nullptr;
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    SYMI::IChangeRunModeCB* callback = nullptr;
    // When the system manager asked a runner for a step (its time stamp); the runner reads it on
    // its own thread from the event.
    std::int64_t requestTime = 0;
};

template <std::int32_t Id>
class CSymEventOf : public CSymEvent {
public:
    CSymEventOf() : CSymEvent(Id) {}
};

using evSYMDone = CSymEventOf<kEvSYMDone>;
using evSYMFatalError = CSymEventOf<kEvSYMFatalError>;
using evSYMRegisterSubSystem = CSymEventOf<kEvSYMRegisterSubSystem>;
using evSYMResolveRelation = CSymEventOf<kEvSYMResolveRelation>;
using evSYMChangeRunMode = CSymEventOf<kEvSYMChangeRunMode>;
using evSYMTerminate = CSymEventOf<kEvSYMTerminate>;
using evSYMEnterRunMode = CSymEventOf<kEvSYMEnterRunMode>;
using evSYMNextStep = CSymEventOf<kEvSYMNextStep>;
using evSYMRegisterModeMaster = CSymEventOf<kEvSYMRegisterModeMaster>;
using evSYMSubSystemsRegistered = CSymEventOf<kEvSYMSubSystemsRegistered>;
using evSYMPrepareModeChange = CSymEventOf<kEvSYMPrepareModeChange>;
using evSYMSystemCalibrated = CSymEventOf<kEvSYMSystemCalibrated>;
using evSYMSystemInitialized = CSymEventOf<kEvSYMSystemInitialized>;

} // namespace SYM
