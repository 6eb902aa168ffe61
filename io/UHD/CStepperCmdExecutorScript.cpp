#include "io/UHD/CStepperCmdExecutorScript.h"

#include "io/UHD/CStepperCmdScript.h"

namespace UHD {

CStepperCmdExecutorScript::~CStepperCmdExecutorScript()
{
    endLoadedRun();
}

void CStepperCmdExecutorScript::prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback)
{
    // A command prepared again after a merge would leave its first load behind for ever.
    endLoadedRun();
    bool loaded = false;
    if (auto* script = dynamic_cast<CStepperCmdScript*>(command)) {
        m_loaded = new CMDI::CCmdExecuter();
        loaded = m_loaded->loadScriptFile(script->getScriptName());
        if (!loaded) {
            endLoadedRun();
        }
    }
    if (callback == nullptr) {
        return;
    }
    if (loaded) {
        callback->onPrepared();
    } else {
        callback->onExecutionFailed();
    }
}

void CStepperCmdExecutorScript::execute(IStepperCmd*, IStepperCmdExecutorCB* callback)
{
    if (m_loaded == nullptr) {
        if (callback != nullptr) {
            callback->onExecutionFailed();
        }
        return;
    }
    m_executorCB = callback;
    CMDI::CCmdExecuter* run = m_loaded;
    m_loaded = nullptr;
    run->execute(this, true);
}

void CStepperCmdExecutorScript::onCmdExecuterFailed()
{
    if (IStepperCmdExecutorCB* callback = takeCallback()) {
        callback->onExecutionFailed();
    }
}

void CStepperCmdExecutorScript::onCmdExecuterSuccessful()
{
    if (IStepperCmdExecutorCB* callback = takeCallback()) {
        callback->onExecuted();
    }
}

void CStepperCmdExecutorScript::endLoadedRun()
{
    if (m_loaded != nullptr) {
        m_loaded->terminate();
        m_loaded = nullptr;
    }
}

IStepperCmdExecutor::IStepperCmdExecutorCB* CStepperCmdExecutorScript::takeCallback()
{
    IStepperCmdExecutorCB* callback = m_executorCB;
    m_executorCB = nullptr;
    return callback;
}

} // namespace UHD
