#pragma once
// The answer of the update controller to the start-up question in which mode the machine must
// start: whether a mode is wanted, and which (sub-mode, run mode). The machine controller's
// start-up investigation implements it. Thread: called on the update controller's thread, once per
// question.
#include <cstdint>

namespace AUCI {

class IAUCPreferredModeCB {
public:
    virtual ~IAUCPreferredModeCB() = default;

    virtual void onPreferredMode(bool use, std::int32_t subMode, std::int32_t runMode) = 0;

protected:
    IAUCPreferredModeCB() = default;
    IAUCPreferredModeCB(const IAUCPreferredModeCB&) = default;
    IAUCPreferredModeCB& operator=(const IAUCPreferredModeCB&) = default;
};

} // namespace AUCI
