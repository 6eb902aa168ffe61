#include "drives/UMSI/CCmdUMSPositionSetMaxSpeed.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "drives/UMSI/UmsiCmdSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace UMSI {

void CCmdUMSPositionSetMaxSpeed::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUMSPositionSetMaxSpeed>);
}

CCmdUMSPositionSetMaxSpeed::CCmdUMSPositionSetMaxSpeed() = default;

CCmdUMSPositionSetMaxSpeed::~CCmdUMSPositionSetMaxSpeed() = default;

void CCmdUMSPositionSetMaxSpeed::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "MaxSpeed", m_maxSpeed);
    SERI::addSimple(context, "UseBrake", m_useBrake);
    SERI::addSimple(context, "Permanent", m_permanent);
}

bool CCmdUMSPositionSetMaxSpeed::parseSpeed(const std::string& text, std::int32_t& speed)
{
    float value = 0.0f;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%f%n", &value, &consumed) != 1) {
        return false;
    }
    // The C library takes "inf", "nan" and hexadecimal numbers too; none is a speed.
    for (int i = 0; i < consumed; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c == 'x' || c == 'X' || c == 'i' || c == 'I' || c == 'n' || c == 'N') {
            return false;
        }
    }
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) {
        return false;
    }
    speed = static_cast<std::int32_t>(truncated);
    return true;
}

void CCmdUMSPositionSetMaxSpeed::onPrepare()
{
    if (!m_watch) {
        m_watch = std::make_unique<CWindowWatch>();
    }
    if (isKnownWindow(m_windowName)) {
        m_watch->registerWindow(m_windowName, 0);
    }
}

void CCmdUMSPositionSetMaxSpeed::onTerminate()
{
    if (m_watch) {
        m_watch->unregisterWindow(m_windowName);
    }
}

void CCmdUMSPositionSetMaxSpeed::doExecute()
{
    if (!isKnownWindow(m_windowName)) {
        notifyFailed();
        return;
    }
    std::int32_t speed = 0;
    double variable = 0.0;
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables != nullptr && variables->getVariable(m_maxSpeed, variable)) {
        variables->getVariableLong(m_maxSpeed, speed);
    } else if (!parseSpeed(m_maxSpeed, speed)) {
        trace("MaxSpeed-Variable: " + m_maxSpeed + " not defined!", TCSI::kTraceError);
        notifyFailed();
        return;
    }
    if (speed < 0 || static_cast<std::uint32_t>(speed) > CMsgUMSPositionSetMaxSpeed::kMaxSpeedRpm) {
        trace("MaxSpeed " + std::to_string(speed) + " is out of range 0.." +
                  std::to_string(CMsgUMSPositionSetMaxSpeed::kMaxSpeedRpm),
              TCSI::kTraceError);
        notifyFailed();
        return;
    }
    if (m_permanent) {
        trace("Permanent not Supported in this Version", TCSI::kTraceError);
    }
    send(static_cast<std::uint32_t>(speed), m_windowName, m_useBrake);
    notifySuccessful();
}

} // namespace UMSI
