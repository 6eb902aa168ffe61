#include "io/UHD/CStepperCmdRunner.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwThread.h"
#include "io/UHD/UhdTrace.h"
#include "messaging/TCSI/CObservableLong.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace UHD {

namespace {

// "<name of the thread>-Pos"; "???" names a thread the thread manager does not know.
std::string positionName(FwThread* thread)
{
    std::string name = "???";
    if (THM::CThreadMGR* manager = THM::CThreadMGR::existingInstance()) {
        name = manager->getThreadName(thread->getOsThreadId());
    }
    return name + "-Pos";
}

} // namespace

CStepperCmdRunner::CStepperCmdRunner(FwThread* thread)
    : CStepperCmdReactive(thread),
      m_position(std::make_unique<TCSI::CObservableLong>(positionName(thread), g_stepperPosTrace, 0)),
      m_idle(this, &m_root, &m_root, {&CStepperCmdRunner::onIdle}),
      m_running(this, &m_root, {&CStepperCmdRunner::onRunning}),
      m_prepared(this, &m_running, &m_root, {&CStepperCmdRunner::onPrepared, &CStepperCmdRunner::enterPrepared}),
      m_pendingPrepares(this, &m_running, &m_root, {&CStepperCmdRunner::onPendingPrepares}),
      m_executing(this, &m_running, &m_root, {&CStepperCmdRunner::onExecuting}),
      m_abortPending(this, &m_running, &m_root, {&CStepperCmdRunner::onAbortPending})
{
    m_root.setDefault(&m_idle);
    m_running.setDefault(&m_prepared);
    TCSI_ASSERT(startBehavior());
}

CStepperCmdRunner::~CStepperCmdRunner()
{
    deleteCurrent();
    for (IStepperCmd* command : m_pending) {
        delete command;
    }
}

void CStepperCmdRunner::executeCmd(IStepperCmd* command)
{
    TCSI_ASSERT(command != nullptr);
    // Only the command queued last may take the new one over: merged into an older one, it would
    // run before the commands queued after that one, and the axis would not end where it was sent.
    if (!m_pending.empty()) {
        IStepperCmd* last = m_pending.back();
        if (last->isMergeable() && last->merge(command)) {
            delete command;
            return;
        }
    }
    if (m_current == nullptr) {
        startCmd(command);
        return;
    }
    m_pending.push_back(command);
    post(m_evCheckPending);
}

void CStepperCmdRunner::abortAll()
{
    for (IStepperCmd* command : m_pending) {
        delete command;
    }
    m_pending.clear();
    post(m_evAbort);
}

int CStepperCmdRunner::getCmdCount() const
{
    return static_cast<int>(m_pending.size()) + (m_current != nullptr ? 1 : 0);
}

std::int32_t CStepperCmdRunner::getPosition() const
{
    return m_position->getValue();
}

// ---- States ----------------------------------------------------------------------------------

std::int32_t CStepperCmdRunner::onIdle(std::int32_t eventId)
{
    switch (eventId) {
    case evStepperCmdPrepared::kId:
        TCSI_ASSERT(m_current != nullptr);
        m_current->armTrigger(true);
        FWK::changeState(&m_root, &m_running);
        return kConsumed;
    case evStepperCmdFailed::kId:
        failedAction();
        FWK::changeState(&m_root, &m_idle);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStepperCmdRunner::onRunning(std::int32_t eventId)
{
    if (eventId != evStepperCmdFailed::kId) {
        return kNotConsumed;
    }
    failedAction();
    FWK::changeState(&m_root, &m_idle);
    return kConsumed;
}

void CStepperCmdRunner::enterPrepared()
{
    if (!m_pending.empty()) {
        post(m_evCheckPending);
    }
}

std::int32_t CStepperCmdRunner::onPrepared(std::int32_t eventId)
{
    switch (eventId) {
    case evStepperCmdCheckPendingCmd::kId:
        if (mergePendingCmds()) {
            m_current->armTrigger(false);
            m_current->prepare();
            FWK::changeState(&m_root, &m_pendingPrepares);
        }
        return kConsumed;
    case evStepperCmdTriggered::kId:
        m_current->execute();
        FWK::changeState(&m_root, &m_executing);
        return kConsumed;
    case evStepperCmdAbort::kId:
        abortAction();
        FWK::changeState(&m_root, &m_idle);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStepperCmdRunner::onPendingPrepares(std::int32_t eventId)
{
    switch (eventId) {
    case evStepperCmdPrepared::kId:
        m_current->armTrigger(true);
        FWK::changeState(&m_root, &m_prepared);
        return kConsumed;
    case evStepperCmdAbort::kId:
        FWK::changeState(&m_root, &m_abortPending);
        return kConsumed;
    default:
        return kNotConsumed;
    }
}

std::int32_t CStepperCmdRunner::onExecuting(std::int32_t eventId)
{
    if (eventId != evStepperCmdDone::kId) {
        return kNotConsumed;
    }
    doneAction();
    FWK::changeState(&m_root, &m_idle);
    return kConsumed;
}

std::int32_t CStepperCmdRunner::onAbortPending(std::int32_t eventId)
{
    if (eventId != evStepperCmdPrepared::kId) {
        return kNotConsumed;
    }
    abortAction();
    FWK::changeState(&m_root, &m_idle);
    return kConsumed;
}

// ---- Actions ---------------------------------------------------------------------------------

void CStepperCmdRunner::startCmd(IStepperCmd* command)
{
    m_current = command;
    m_current->setCmdCB(this);
    m_current->prepare();
}

void CStepperCmdRunner::startNextCmd()
{
    if (m_pending.empty()) {
        return;
    }
    IStepperCmd* next = m_pending.front();
    m_pending.pop_front();
    startCmd(next);
}

bool CStepperCmdRunner::mergePendingCmds()
{
    if (m_current == nullptr || !m_current->isMergeable()) {
        return false;
    }
    // Takes from the front only, and stops at the first command it does not accept: a command
    // taken from behind one of another kind would run before that one.
    bool merged = false;
    while (!m_pending.empty() && m_current->merge(m_pending.front())) {
        merged = true;
        delete m_pending.front();
        m_pending.pop_front();
    }
    return merged;
}

void CStepperCmdRunner::doneAction()
{
    TCSI_ASSERT(m_current != nullptr);
    m_current->releaseTrigger();
    m_position->setValue(m_current->getTargetPosition());
    if (m_ownerCB != nullptr) {
        m_ownerCB->onStepperCmdDone(m_current);
    }
    deleteCurrent();
    startNextCmd();
}

void CStepperCmdRunner::failedAction()
{
    TCSI_ASSERT(m_current != nullptr);
    m_current->releaseTrigger();
    if (m_ownerCB != nullptr) {
        m_ownerCB->onStepperCmdFailed(m_current);
    }
    deleteCurrent();
    startNextCmd();
}

void CStepperCmdRunner::abortAction()
{
    if (m_current != nullptr) {
        m_current->releaseTrigger();
        deleteCurrent();
    }
    startNextCmd();
}

void CStepperCmdRunner::deleteCurrent()
{
    delete m_current;
    m_current = nullptr;
}

} // namespace UHD
