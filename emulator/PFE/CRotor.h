#pragma once
// A rotor node: integrates its input, a speed in revolutions per second, into a position within
// one revolution (0 <= value < 1, wrapped once per tick) in fixed steps of one tick (0.01 s),
// whatever time really passed. The first tick only records its time. The position starts as
// "InitialValue", replaced by the stored one, and is saved when the save message arrives. The
// rotor needs the tick while its speed is not 0. While a shaft encoder that reads the rotor has a
// reported position still waiting for its handling, the rotor holds its step (see NOTE 1 of the
// .cpp), at most kMaxHeldTicks ticks in a row.
// Thread: the tick synchronously on the emulator's thread, the save message on the thread that
// made the node. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"

#include <cstdint>
#include <vector>

namespace PFE {

class CMachinePositionInputPoint;

class CRotor : public CExpression,
               public CMsgPFETick::CMsgPFETickReceiver,
               public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    // The longest hold for a report that waits for its handling (1 s of ticks): a handler that
    // does not come back within it is a fault of its own, and the shaft turns on, with a Warning.
    static constexpr std::uint32_t kMaxHeldTicks = 100;

    CRotor();

    const char* getName() const override { return "Rotor"; }
    // "InitialValue" (Float) and the stored value, then the input "Input".
    void resolveInputs() override;
    // The position; a turning input asks for ticks.
    double compute() override;
    void onMsgPFETick(CMsgPFETick* message) override;
    void onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues* message) override;

private:
    // The shaft encoders among the nodes that depend on the rotor, found at the first tick.
    void findEncoders();
    // Whether this tick's step waits for a report's handling; counts the held ticks.
    bool holdsStep();

    CExpression* m_input = nullptr;
    // Guarded by the expression lock once the network is prepared.
    double m_position = 0.0;
    bool m_firstTick = true;
    std::int64_t m_lastTickStamp = 0;
    // Emulator's thread only.
    std::vector<CMachinePositionInputPoint*> m_encoders;
    std::uint32_t m_heldTicks = 0;
};

} // namespace PFE
