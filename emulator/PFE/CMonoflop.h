#pragma once
// A retriggerable one-shot node with active-low A, active-high B and active-low reset inputs: a
// falling edge of NotA, a rising edge of B or the release of the reset (the others active) starts
// a pulse of "Time" whole seconds, measured on the operating-system services' time stamps. The
// emulator's tick updates it, so a pulse ends at the first tick after its time; it needs the tick
// while a pulse lasts.
// Thread: the tick synchronously on the emulator's thread; compute as CExpression. Owned by the
// parent's map.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CMsgPFETick.h"

#include <cstdint>

namespace PFE {

class CMonoflop : public CExpression, public CMsgPFETick::CMsgPFETickReceiver {
public:
    CMonoflop();

    const char* getName() const override { return "Monoflop"; }
    // "InputB", "InputNotA", "InputNotReset", then "Time" (UnsignedInteger, seconds).
    void resolveInputs() override;
    double compute() override;
    void onMsgPFETick(CMsgPFETick* message) override;

private:
    // Whether the running pulse has lasted longer than its time.
    bool expired() const;

    CExpression* m_b = nullptr;
    CExpression* m_notA = nullptr;
    CExpression* m_notReset = nullptr;
    std::uint32_t m_time = 0;
    bool m_running = false;
    std::int64_t m_startStamp = 0;
    double m_lastB = 0.0;
    double m_lastNotA = 0.0;
    double m_lastNotReset = 0.0;
};

} // namespace PFE
