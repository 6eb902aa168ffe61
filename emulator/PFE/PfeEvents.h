#pragma once
// The platform emulator's own events.
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>
#include <utility>

namespace PFE {

// Loads the expression network on the emulator's thread while the start-up waits.
class evPFEStartup : public FwEvent {
public:
    static constexpr std::int32_t kId = 29801;
    evPFEStartup() : FwEvent(kId) {}
};

// The first operating item has announced itself: the emulator starts its tick. The token is
// always empty here: the listener's initialise phase is confirmed without it.
class evPFEDoInitialize : public FwEvent {
public:
    static constexpr std::int32_t kId = 29802;
    explicit evPFEDoInitialize(SYMI::CConfirmationTokenPtr confirmation = SYMI::CConfirmationTokenPtr())
        : FwEvent(kId), token(std::move(confirmation))
    {
    }
    SYMI::CConfirmationTokenPtr token;
};

// Starts an emulator component (a script activation begins to watch its input).
class evPFEStart : public FwEvent {
public:
    static constexpr std::int32_t kId = 29803;
    evPFEStart() : FwEvent(kId) {}
};

// Stops an emulator component.
class evPFEStop : public FwEvent {
public:
    static constexpr std::int32_t kId = 29804;
    evPFEStop() : FwEvent(kId) {}
};

// Lets the emulator give up on its own thread what lives there (ticker, item receiver, network,
// IIC device) before the start-up's tear-down deletes it.
class evPFEShutdown : public FwEvent {
public:
    static constexpr std::int32_t kId = 29805;
    evPFEShutdown() : FwEvent(kId) {}
};

} // namespace PFE
