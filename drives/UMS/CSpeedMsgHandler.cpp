#include "drives/UMS/CSpeedMsgHandler.h"

#include "drives/UMS/CSpeedMeasuring.h"
#include "drives/UMS/UmsTrace.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

namespace UMS {

namespace {

constexpr std::int32_t kMinSpeed = 0;
constexpr std::int32_t kMaxSpeed = 1200;

} // namespace

CSpeedMsgHandler::CSpeedMsgHandler(FwThread* thread) : m_thread(thread), m_speedMonitor("Speed (rpm)", g_trace, 0) {}

CSpeedMsgHandler::~CSpeedMsgHandler()
{
    m_speedMeasuring.reset();
}

void CSpeedMsgHandler::start()
{
    m_speedMeasuring = std::make_unique<CSpeedMeasuring>(m_measuringSetting, this, m_thread);
    publish(m_publishedSpeed);
}

void CSpeedMsgHandler::onSpeedMeasured(std::int32_t rpm)
{
    m_speedMonitor.setValue(rpm);
    if (rpm > m_publishedSpeed + m_hysteresis || rpm < m_publishedSpeed - m_hysteresis) {
        publish(rpm);
        m_publishedSpeed = rpm;
    }
}

void CSpeedMsgHandler::publish(std::int32_t rpm)
{
    send(PARI::ParameterConstPtr(new PARI::CParameter(kCurrentSpeedParameter, PARI::VariantPtr(new PARI::CVariant(rpm)),
                                                      PARI::VariantPtr(new PARI::CVariant(kMinSpeed)),
                                                      PARI::VariantPtr(new PARI::CVariant(kMaxSpeed)))));
}

} // namespace UMS
