#pragma once
// The answer of a service controller to the machine controller's start-up question which run
// mode the machine should prefer. The machine controller's mode investigation implements it;
// without a service controller it answers itself with 0, 0, 0.
// Thread: the caller's.
#include <cstdint>

namespace SRCI {

class IPTCPreferredModeCB {
public:
    virtual ~IPTCPreferredModeCB() = default;

    // The three numbers whose meaning the machine controller defines.
    virtual void onPreferredMode(std::int32_t first, std::int32_t second, std::int32_t third) = 0;

protected:
    IPTCPreferredModeCB() = default;
    IPTCPreferredModeCB(const IPTCPreferredModeCB&) = default;
    IPTCPreferredModeCB& operator=(const IPTCPreferredModeCB&) = default;
};

} // namespace SRCI
