#pragma once
// What an input poller reports to its owner: the value of the polled input when polling starts
// and each change of it after that. Implemented by the owner (the manual speed sensor, the
// upper-shaft safety circuit); called on the owner's thread, which is the poller's.
#include <cstdint>

namespace UHDI {

class IInputPollerCB {
public:
    virtual ~IInputPollerCB() = default;

    // The input's value: the one read when polling starts, then each reported change.
    virtual void onInputChanged(std::int32_t value) = 0;

protected:
    IInputPollerCB() = default;
    IInputPollerCB(const IInputPollerCB&) = default;
    IInputPollerCB& operator=(const IInputPollerCB&) = default;
};

} // namespace UHDI
