#include "framework/SYMI/ISubSystemMGR.h"

#include "framework/THM/CThreadMGR.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SYMI {

ISubSystemMGR::~ISubSystemMGR()
{
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance(); threads != nullptr && hasThread()) {
        threads->unregisterThreadOwner(this);
    }
}

void ISubSystemMGR::registerAtThreadManager()
{
    THM::CThreadMGR::instance()->registerThreadOwner(this);
}

void ISubSystemMGR::doCalibrate(Token) {}
void ISubSystemMGR::doPostCalibrate(Token) {}
void ISubSystemMGR::doPrepareTerminate(Token) {}

void ISubSystemMGR::doEnterEmbroidery(Token token)
{
    onEnterRunMode(m_runMode, m_subMode, token);
}

void ISubSystemMGR::doEnterEmbroidery(std::int32_t subMode, Token token)
{
    m_runMode = eEmbroidery;
    m_subMode = subMode;
    doEnterEmbroidery(token);
}

void ISubSystemMGR::doEnterProductionTest(std::int32_t subMode, Token token)
{
    m_runMode = eProductionTest;
    doEnterService(subMode, token);
}

void ISubSystemMGR::doEnterService(std::int32_t subMode, Token token)
{
    onEnterServiceRunMode(m_runMode == eProductionTest ? eProductionTest : eService, subMode, token);
}

void ISubSystemMGR::doEnterSetup(std::int32_t subMode, Token token)
{
    onEnterServiceRunMode(eSetup, subMode, token);
}

void ISubSystemMGR::doEnterSewing(Token token)
{
    onEnterRunMode(m_runMode, m_subMode, token);
}

void ISubSystemMGR::doEnterSewing(std::int32_t subMode, Token token)
{
    m_runMode = eSewing;
    m_subMode = subMode;
    doEnterSewing(token);
}

void ISubSystemMGR::doEnterStitchRegulator(Token token)
{
    onEnterRunMode(m_runMode, m_subMode, token);
}

void ISubSystemMGR::doEnterStitchRegulator(std::int32_t subMode, Token token)
{
    m_runMode = eStitchRegulator;
    m_subMode = subMode;
    doEnterStitchRegulator(token);
}

void ISubSystemMGR::doEnterUICalibration(Token token)
{
    onEnterRunMode(m_runMode, m_subMode, token);
}

void ISubSystemMGR::doEnterUICalibration(std::int32_t subMode, Token token)
{
    m_runMode = eUICalibration;
    m_subMode = subMode;
    doEnterUICalibration(token);
}

void ISubSystemMGR::doPrepareModeChange(Token)
{
    doPrepareModeChange();
}

void ISubSystemMGR::doPrepareModeChange(std::int32_t, std::int32_t, Token token)
{
    doPrepareModeChange(token);
}

void ISubSystemMGR::onEnterRunMode(std::int32_t, std::int32_t, Token) {}

void ISubSystemMGR::onEnterServiceRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    onEnterRunMode(runMode, subMode, token);
}

void ISubSystemMGR::doEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    m_runMode = runMode;
    m_subMode = subMode;
    switch (runMode) {
    case eSewing:
        doEnterSewing(subMode, token);
        break;
    case eEmbroidery:
        doEnterEmbroidery(subMode, token);
        break;
    case eService:
        doEnterService(subMode, token);
        break;
    case eSetup:
        doEnterSetup(subMode, token);
        break;
    case eProductionTest:
        doEnterProductionTest(subMode, token);
        break;
    case eUICalibration:
        doEnterUICalibration(subMode, token);
        break;
    case eStitchRegulator:
        doEnterStitchRegulator(subMode, token);
        break;
    default:
        TCSI_ASSERT(false && "run mode without an entry operation");
    }
}

} // namespace SYMI
