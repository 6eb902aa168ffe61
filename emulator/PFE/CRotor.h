#pragma once
// A rotor node: integrates its input, a speed in revolutions per second, into a position within
// one revolution (0 <= value < 1, wrapped once per tick) in fixed steps of one tick (0.01 s),
// whatever time really passed. The first tick only records its time. The position starts as
// "InitialValue", replaced by the stored one, and is saved when the save message arrives. The
// rotor needs the tick while its speed is not 0.
// Thread: the tick synchronously on the emulator's thread, the save message on the thread that
// made the node. Owned by the parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CMsgPFETick.h"
#include "emulator/PFEI/CMsgPFESaveItemValues.h"

#include <cstdint>

namespace PFE {

class CRotor : public CExpression,
               public CMsgPFETick::CMsgPFETickReceiver,
               public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    CRotor();

    const char* getName() const override { return "Rotor"; }
    // "InitialValue" (Float) and the stored value, then the input "Input".
    void resolveInputs() override;
    // The position; a turning input asks for ticks.
    double compute() override;
    void onMsgPFETick(CMsgPFETick* message) override;
    void onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues* message) override;

private:
    CExpression* m_input = nullptr;
    // Guarded by the expression lock once the network is prepared.
    double m_position = 0.0;
    bool m_firstTick = true;
    std::int64_t m_lastTickStamp = 0;
};

} // namespace PFE
