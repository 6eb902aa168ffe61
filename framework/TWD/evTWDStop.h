#pragma once
// Stops a thread parasite. The event holds a copy of the confirmation token for as long as it
// exists, so the token is let go only when the event is gone (handled, dropped or cancelled).
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace TWD {

class evTWDStop : public FwEvent {
public:
    static constexpr std::int32_t kId = 3001;

    explicit evTWDStop(const SYMI::CConfirmationTokenPtr& token) : FwEvent(kId), m_token(token) {}

    const SYMI::CConfirmationTokenPtr& getToken() const { return m_token; }

private:
    SYMI::CConfirmationTokenPtr m_token;
};

} // namespace TWD
