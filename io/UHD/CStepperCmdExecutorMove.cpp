#include "io/UHD/CStepperCmdExecutorMove.h"

#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IStepper.h"
#include "io/IOPI/ramps/IStepperRampStrategy.h"
#include "io/UHD/CIOPDiagnosticStepper.h"
#include "io/UHD/IStepperCmd.h"
#include "io/UHD/UhdTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UHD {

namespace {

void traceRefused(const char* what, const std::string& stepperName)
{
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "Stepper ", stepperName, " refused ", what);
    }
}

} // namespace

CStepperCmdExecutorMove::CStepperCmdExecutorMove(const std::string& stepperName, bool diagnostic)
    : m_stepperName(stepperName)
{
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TCSI_ASSERT(points != nullptr);
    m_stepper = IOPI::IStepper::fromIOPoint(points->getIOPoint(stepperName));
    if (m_stepper == nullptr) {
        // The emulated hardware's configuration lacks the point: every command fails.
        if (g_trace.isEnabled(TCSI::kTraceError)) {
            g_trace.line(TCSI::kTraceError, "Stepper ", m_stepperName, " is no registered stepper: its commands fail");
        }
        return;
    }
    m_stepper->check();
    m_stepper->open();
    if (diagnostic) {
        m_diagnostic = std::make_unique<CIOPDiagnosticStepper>(stepperName);
    }
}

CStepperCmdExecutorMove::~CStepperCmdExecutorMove() = default;

void CStepperCmdExecutorMove::prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback)
{
    TCSI_ASSERT(command != nullptr);
    TCSI_ASSERT(callback != nullptr);
    MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy = command->getRampStrategy();
    const int distance = command->getDistance();
    const int timeUs = command->getWindowTimeUs() - kWindowReserveUs;
    if (m_stepper == nullptr) {
        traceRefused("to prepare the motion (no registered stepper)", m_stepperName);
        callback->onExecutionFailed();
        return;
    }
    m_stepper->setRampStrategy(strategy);
    if (!m_stepper->prepareMotion(distance, timeUs)) {
        traceRefused("to prepare the motion", m_stepperName);
        callback->onExecutionFailed();
        return;
    }
    if (m_diagnostic != nullptr) {
        m_diagnostic->setRampStrategy(strategy);
        m_diagnostic->prepareMotion(distance, timeUs);
    }
    callback->onPrepared();
}

void CStepperCmdExecutorMove::execute(IStepperCmd*, IStepperCmdExecutorCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    m_executorCB = callback;
    if (m_stepper != nullptr && m_stepper->startMotion(this)) {
        return;
    }
    traceRefused("to start the motion", m_stepperName);
    // Unless the stepper reported an end all the same.
    if (m_executorCB == callback) {
        m_executorCB = nullptr;
        callback->onExecutionFailed();
    }
}

void CStepperCmdExecutorMove::setRampStrategy(MMU::CRcPtr<IOPI::IStepperRampStrategy> strategy)
{
    if (m_stepper != nullptr) {
        m_stepper->setRampStrategy(strategy);
    }
    if (m_diagnostic != nullptr) {
        m_diagnostic->setRampStrategy(strategy);
    }
}

void CStepperCmdExecutorMove::onInterrupt()
{
    IStepperCmdExecutorCB* callback = m_executorCB;
    m_executorCB = nullptr;
    if (callback != nullptr) {
        callback->onExecuted();
    }
}

} // namespace UHD
