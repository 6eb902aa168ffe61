#include "emulator/PFE/CRotor.h"

#include "emulator/PFE/CMachinePositionInputPoint.h"
#include "emulator/PFE/CTickDemand.h"
#include "emulator/PFE/ExpressionLock.h"
#include "emulator/PFE/PFETrace.h"
#include "framework/OSSI/IOSServiceMGR.h"

#include <algorithm>
#include <string>

namespace PFE {

namespace {
// The step of one tick: 10 000 us.
constexpr double kTickSeconds = 10000.0 / 1000000.0;
} // namespace

CRotor::CRotor()
{
    CMsgPFETick::CMsgPFETickReceiver::setSynchronous(true);
}

void CRotor::resolveInputs()
{
    readFloat("InitialValue", m_position);
    restoreValue(m_position);
    m_input = addInput("Input");
}

double CRotor::compute()
{
    if (m_input != nullptr && m_input->getValue() != 0.0) {
        CTickDemand::instance().request();
    }
    return m_position;
}

void CRotor::onMsgPFETick(CMsgPFETick*)
{
    // A tick can reach the nodes of a network that is still being read, or was refused.
    if (!isUsable()) {
        return;
    }
    CExpressionLock lock;
    if (m_firstTick) {
        m_firstTick = false;
        OSSI::getTimeStamp(m_lastTickStamp);
        findEncoders();
    } else if (!holdsStep()) {
        OSSI::getTimeStamp(m_lastTickStamp);
        m_position += m_input->getValue() * kTickSeconds;
        if (m_position >= 1.0) {
            m_position -= 1.0;
        } else if (m_position < 0.0) {
            m_position += 1.0;
        }
        update();
    }
    if (m_input->getValue() != 0.0) {
        CTickDemand::instance().keep();
    }
}

void CRotor::findEncoders()
{
    std::vector<CExpression*> seen{this};
    std::vector<CExpression*> open{this};
    while (!open.empty()) {
        CExpression* node = open.back();
        open.pop_back();
        for (CExpression* dependent : node->getDependents()) {
            if (std::find(seen.begin(), seen.end(), dependent) != seen.end()) {
                continue;
            }
            seen.push_back(dependent);
            open.push_back(dependent);
            if (auto* encoder = dynamic_cast<CMachinePositionInputPoint*>(dependent)) {
                m_encoders.push_back(encoder);
            }
        }
    }
}

bool CRotor::holdsStep()
{
    const bool pending = std::any_of(m_encoders.begin(), m_encoders.end(),
                                     [](CMachinePositionInputPoint* encoder) { return encoder->isReportPending(); });
    if (!pending) {
        m_heldTicks = 0;
        return false;
    }
    if (m_heldTicks < kMaxHeldTicks) {
        ++m_heldTicks;
        return true;
    }
    if (m_heldTicks == kMaxHeldTicks) {
        // Once a wait: the shaft turns on until the report has been handled.
        ++m_heldTicks;
        g_trace.line(TCSI::kTraceWarning, "expression '" + getFullName() +
                                              "': a position report waits for its handling " + "longer than " +
                                              std::to_string(kMaxHeldTicks) + " ticks; the shaft turns on");
    }
    return false;
}

void CRotor::onMsgPFESaveItemValues(PFEI::CMsgPFESaveItemValues*)
{
    saveValue();
}

} // namespace PFE

// NOTE 1: on the machine the shaft encoder interrupts at a watched position, and the drive handles
// the interrupt within microseconds, while the shaft needs about half a millisecond for one
// increment even at full speed: the drive's reaction (a stop in a window above all) takes effect
// where the shaft crossed the position. The emulated shaft moves only on the 10 ms tick, and the
// drive handles the crossing on its own thread, which a loaded host can hold back for several
// ticks; a shaft that turned on meanwhile would overshoot the stop window by as many ticks. So the
// step waits while an encoder fed by this rotor has a report that its callback has not handled
// yet: the hardware keeps the machine's order of events (the crossing handled before the shaft
// moves on), whatever the load, and the shaft ends where a timely drive would have stopped it.
// A hold only delays the shaft; it never moves it anywhere the drive did not order.
