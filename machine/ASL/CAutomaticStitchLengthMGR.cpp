/*
 * Builds the mode tracker and the main statechart in doCreateSubSystem and passes the later steps
 * straight to them. The steps use both pointers without a check, so creation must come first and
 * no step may follow doTerminate. In mode changes, the preparation of termination and run-mode
 * entries the main statechart is called before the tracker, while doInitialize starts the tracker
 * first. A step that takes time hands the same token to both.
 */
#include "machine/ASL/CAutomaticStitchLengthMGR.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CASL.h"
#include "machine/ASL/CMode.h"
#include "messaging/TCSI/assertionFailed.h"

namespace ASL {

CAutomaticStitchLengthMGR::CAutomaticStitchLengthMGR() : CBasicSubSystemMGR({"ASL", 9}, g_trace) {}

CAutomaticStitchLengthMGR::~CAutomaticStitchLengthMGR() = default;

void CAutomaticStitchLengthMGR::setInstance(CAutomaticStitchLengthMGR* manager)
{
    SYMI::CManagerSingleton<CAutomaticStitchLengthMGR>::setInstance(manager);
}

CAutomaticStitchLengthMGR* CAutomaticStitchLengthMGR::getInstance()
{
    return SYMI::CManagerSingleton<CAutomaticStitchLengthMGR>::getInstance();
}

void CAutomaticStitchLengthMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    FwThread* thread = getThread();
    m_modeTracker = std::make_unique<CMode>(thread);
    // The statechart receives the tracker as a plain pointer, so the tracker has to exist first.
    m_mainStatechart = std::make_unique<CASL>(m_modeTracker.get(), thread);
    TCSI_ASSERT(m_mainStatechart != nullptr);
}

bool CAutomaticStitchLengthMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    return m_mainStatechart->resolveRelations();
}

bool CAutomaticStitchLengthMGR::doReadConfiguration()
{
    traceStep("::doReadConfiguration");
    m_mainStatechart->readConfiguration();
    return true;
}

void CAutomaticStitchLengthMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    m_modeTracker->startBehavior(token);
    m_mainStatechart->startBehavior(token);
}

void CAutomaticStitchLengthMGR::doCalibrate(Token token)
{
    m_mainStatechart->doCalibrate(token);
}

void CAutomaticStitchLengthMGR::doStart()
{
    m_mainStatechart->start();
}

void CAutomaticStitchLengthMGR::doPrepareModeChange(Token token)
{
    m_mainStatechart->doPrepareModeChange(token);
    m_modeTracker->doPrepareModeChange(token);
}

void CAutomaticStitchLengthMGR::doPrepareTerminate(Token token)
{
    m_mainStatechart->doPrepareTerminate(token);
    // The tracker leaves its mode first, then prepares its termination.
    m_modeTracker->doPrepareTerminate(token);
}

void CAutomaticStitchLengthMGR::doTerminate()
{
    traceStep("::doTerminate");
    m_modeTracker.reset();
    m_mainStatechart.reset();
}

void CAutomaticStitchLengthMGR::doEnterProductionTest(std::int32_t, Token)
{
    m_mainStatechart->stopPolling();
}

// Clears the service and sewing flags first, so nothing of the former mode remains, and sets them
// before the statechart is told to enter. Free-hand sewing in the service run mode, for example,
// gives service context true and sewing mode false.
void CAutomaticStitchLengthMGR::onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token)
{
    CBasicSubSystemMGR::onEnterRunMode(runMode, subMode, token);
    CASL& main = *m_mainStatechart;
    main.setRunMode(runMode);
    main.setServiceContext(false);
    main.setZrlSewingMode(false);
    switch (subMode) {
    case kSensorZrlSubMode:
        main.setServiceContext(true);
        main.doTestZrlSensor(token);
        m_modeTracker->doTestZrlSensor(token);
        break;
    case kZrlSewingSubMode:
    case kFreeHandSubMode:
        if (runMode == SYMI::eService) {
            main.setServiceContext(true);
        }
        main.setZrlSewingMode(subMode == kZrlSewingSubMode);
        main.doEnterStitchRegulatorMode(token);
        m_modeTracker->doEnterStitchRegulatorMode(token);
        break;
    default:
        break;
    }
    // Assigned for each sub-mode, so entering any other one clears the flag again; the auto-update
    // sub-mode itself takes the default branch and starts no mode entry.
    main.setAutoUpdateSubMode(subMode == kAutoUpdateSubMode);
}

} // namespace ASL
