#pragma once
// The bobbin winder's switch: each change of the digital input eDI_BobbinWinderSwitch becomes a
// change request of KVD_BOBBIN_WINDER_IS_ACTIVATED with the switch's level, which the machine
// controller's set "MAC" answers; the UI opens its bobbin-winder window while the value is true.
// Thread: made, handled and ended on the machine controller's thread; onInterrupt runs on the
// thread that changes the input (the emulator's) and only posts an event from a class pool.
// Owned by the machine-controller manager.
#include "framework/statecharts/FwReactive.h"
#include "io/IOPI/points/IInterruptCB.h"

#include <cstdint>

class FwThread;

namespace IOPI {
class IDigitalInput;
}

namespace MAC {

class CBobbinWinderSwitch : public FwReactive, public IOPI::IInterruptCB {
public:
    static constexpr const char* kPointName = "eDI_BobbinWinderSwitch";
    static constexpr std::uint16_t kActivatedParameter = 181; // KVD_BOBBIN_WINDER_IS_ACTIVATED

    // Follows the input from here on; without the point (a machine without a winder switch) it
    // traces a Warning and follows nothing.
    explicit CBobbinWinderSwitch(FwThread* thread);
    ~CBobbinWinderSwitch() override;
    CBobbinWinderSwitch(const CBobbinWinderSwitch&) = delete;
    CBobbinWinderSwitch& operator=(const CBobbinWinderSwitch&) = delete;

    void onInterrupt() override;
    std::int32_t handleEvent(FwEvent* event) override;

private:
    IOPI::IDigitalInput* m_switch = nullptr;
};

} // namespace MAC
