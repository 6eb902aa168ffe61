#include "ui/UUII/CUUIWinThread.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwState.h"
#include "messaging/TCSI/assertionFailed.h"

#include <mutex>

namespace UUII {

namespace {
// Held while the thread is built, and so before the framework's thread-list lock; never taken
// under that lock (the lock order is written in FwThread.h).
std::mutex g_instanceMutex;
CUUIWinThread* g_instance = nullptr;
} // namespace

class CUUIWinThread::StateRoot : public FwComponentState {
public:
    explicit StateRoot(CUUIWinThread* owner) : FwComponentState(nullptr), m_owner(owner) {}
    void enterDefault() override;

private:
    CUUIWinThread* m_owner;
};

class CUUIWinThread::StateRunning : public FwLeafState {
public:
    StateRunning(CUUIWinThread* owner, StateRoot* root) : FwLeafState(root, root), m_owner(owner) {}

    std::int32_t takeEvent(std::int32_t eventId) override
    {
        FwEvent* event = m_owner->getCurrentEvent();
        if (event != nullptr && event->isTypeOf(kEvUUITerminateWinThread)) {
            if (std::int32_t result = m_owner->onTerminateWinThread()) {
                return result;
            }
        }
        return FwLeafState::takeEvent(eventId);
    }

private:
    CUUIWinThread* m_owner;
};

void CUUIWinThread::StateRoot::enterDefault()
{
    enterState();
    m_owner->m_running->enterState();
}

CUUIWinThread::CUUIWinThread(const char* name, std::int32_t priority)
    : FwThread(name, priority, kFwUiThreadPreset.stackSize, kFwUiThreadPreset.queueSize,
               kFwUiThreadPreset.growableQueue),
      FwReactive(this, true)
{
    m_root = new StateRoot(this);
    m_running = new StateRunning(this, m_root);
    setRootState(m_root);
}

CUUIWinThread::~CUUIWinThread()
{
    {
        std::lock_guard lock(g_instanceMutex);
        if (g_instance == this) {
            g_instance = nullptr;
        }
    }
    setRootState(nullptr);
    delete m_running;
    delete m_root;
}

CUUIWinThread* CUUIWinThread::instance()
{
    std::lock_guard lock(g_instanceMutex);
    if (g_instance == nullptr) {
        auto* thread = new CUUIWinThread(kFwUiThreadPreset.name, kFwUiThreadPreset.priority);
        g_instance = thread;
        TCSI_ASSERT_AT(thread->startBehavior(), 95);
        thread->FwThread::start();
    }
    return g_instance;
}

CUUIWinThread* CUUIWinThread::existingInstance()
{
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

FwReactive* CUUIWinThread::execute()
{
    if (THM::CThreadMGR* threads = THM::CThreadMGR::existingInstance()) {
        threads->registerThread(this, kFwUiThreadPreset.name);
    }
    return FwThread::execute();
}

void CUUIWinThread::terminateWinThread()
{
    TCSI_ASSERT_AT(send(new evUUITerminateWinThread), 152);
}

std::int32_t CUUIWinThread::onTerminateWinThread()
{
    m_running->exitState();
    m_root->setSubState(nullptr);
    m_root->setActiveLeaf(nullptr);
    setReachedTerminate();
    return kConsumed;
}

} // namespace UUII
