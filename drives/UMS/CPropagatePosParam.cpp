/*
 * Converts the window manager's encoder count to degrees and the two low bits of a digital input
 * to bool parameters, and sends those that differ from the last ones sent. The constructor makes
 * one forced pass; after that, passes come only from the cyclic timer, which the drive-state
 * messages start and stop.
 */
#include "drives/UMS/CPropagatePosParam.h"

#include "drives/UMS/UmsTrace.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UMS {

namespace {

// A bool parameter limited to false..true.
PARI::ParameterConstPtr boolParameter(std::uint16_t id, bool value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)),
                                                        PARI::VariantPtr(new PARI::CVariant(false)),
                                                        PARI::VariantPtr(new PARI::CVariant(true))));
}

} // namespace

CWindowEncoderManager::CPropagatePosParam::CPropagatePosParam(CWindowEncoderManager* manager)
    : m_position("Position (deg)", g_trace, 0.0f), m_manager(manager)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    // Without this point the pointer stays null and publish() sends the position alone.
    if (points != nullptr && points->isRegistered("eDI_AbsoluteMachinePosition")) {
        m_absolutePosition = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("eDI_AbsoluteMachinePosition"));
    }
    if (m_absolutePosition != nullptr) {
        m_absolutePosition->check();
        m_absolutePosition->open();
    }
    // m_force is still set here, so a position of 0 and cleared bits go out although they equal
    // the initial members; clearing it first would hold them back.
    publish();
    m_force = false;
}

CWindowEncoderManager::CPropagatePosParam::~CPropagatePosParam()
{
    stopTimer();
}

void CWindowEncoderManager::CPropagatePosParam::onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message)
{
    if (message->getState() == UMSI::eUMSDrive_Positioning) {
        stopTimer();
    } else if (!isTimerRunning()) {
        startCyclicTimer(kPeriodMs);
    }
}

void CWindowEncoderManager::CPropagatePosParam::onTimeout(MSGI::CMsgTimer*)
{
    publish();
}

void CWindowEncoderManager::CPropagatePosParam::publish()
{
    std::int32_t position = 0;
    if (m_manager->getPosition(position) && (position != m_lastPosition || m_force)) {
        // The casts keep the fraction that an integer division would drop: count 900 of an encoder
        // size of 3600 gives 90 degrees.
        const float degrees = static_cast<float>(position) / static_cast<float>(m_manager->getEncoderSize()) * 360.0f;
        m_position.setValue(degrees);
        send(PARI::ParameterConstPtr(
            new PARI::CParameter(kPositionParameter, PARI::VariantPtr(new PARI::CVariant(degrees)))));
        m_lastPosition = position;
    }
    std::int32_t value = 0;
    if (m_absolutePosition == nullptr || !m_absolutePosition->read(value)) {
        return;
    }
    // Higher bits are ignored: a value of 6 leaves low = 2, so bit0 is false and bit1 true.
    const std::int32_t low = value & 3;
    const bool bit0 = low == 1 || low == 3;
    const bool bit1 = low == 2 || low == 3;
    if (bit0 != m_lastBit0 || m_force) {
        send(boolParameter(kBit0Parameter, bit0));
        m_lastBit0 = bit0;
    }
    if (bit1 != m_lastBit1 || m_force) {
        send(boolParameter(kBit1Parameter, bit1));
        m_lastBit1 = bit1;
    }
}

} // namespace UMS
