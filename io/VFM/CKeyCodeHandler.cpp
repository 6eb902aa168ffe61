#include "io/VFM/CKeyCodeHandler.h"

#include "framework/statecharts/FwMainThread.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "io/VFM/CKeyCodeMap.h"
#include "io/VFM/CKeyStateReflectorRegistry.h"
#include "io/VFM/CStateEnterTrigger.h"
#include "io/VFM/CStateExitTrigger.h"
#include "io/VFM/CStateObserverEntry.h"
#include "io/VFM/CVirtualFunctionDelegator.h"
#include "io/VFM/IAudioFeedback.h"
#include "io/VFM/IVirtualFunctionCB.h"
#include "io/VFM/VfmEvents.h"
#include "io/VFM/VfmTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace VFM {

namespace {

constexpr std::int32_t kSoundTimeoutId = 1;
constexpr int kLargestFunctionCode = 0xFFFF;

// The handler that plays key sounds, and the lock under which a request posts to it and the
// handler gives up the role: a request never posts to a handler that is going (see NOTE 1).
std::mutex g_audioMutex;
std::atomic<CKeyCodeHandler*> g_audioHandler{nullptr};

} // namespace

class CKeyCodeHandler_ROOT : public FWK::CRootState {};

class CKeyCodeHandler_HandlingKeyCode : public FWK::COrState<CKeyCodeHandler> {
public:
    CKeyCodeHandler_HandlingKeyCode(CKeyCodeHandler* owner, CKeyCodeHandler_ROOT* root)
        : COrState(owner, root, {&CKeyCodeHandler::onHandlingKeyCode, nullptr, nullptr})
    {
    }
};

class CKeyCodeHandler_audioIdle : public FWK::CLeaf<CKeyCodeHandler> {
public:
    CKeyCodeHandler_audioIdle(CKeyCodeHandler* owner, CKeyCodeHandler_HandlingKeyCode* parent,
                              CKeyCodeHandler_ROOT* root)
        : CLeaf(owner, parent, root, {&CKeyCodeHandler::onAudioIdle, nullptr, nullptr})
    {
    }
};

class CKeyCodeHandler_audioSound : public FWK::CLeaf<CKeyCodeHandler> {
public:
    CKeyCodeHandler_audioSound(CKeyCodeHandler* owner, CKeyCodeHandler_HandlingKeyCode* parent,
                               CKeyCodeHandler_ROOT* root)
        : CLeaf(owner, parent, root,
                {&CKeyCodeHandler::onAudioSound, &CKeyCodeHandler::enterAudioSound, &CKeyCodeHandler::exitAudioSound})
    {
    }
};

// "ROOT.state_1": the statechart has ended.
class CKeyCodeHandler_final : public FWK::CLeaf<CKeyCodeHandler> {
public:
    CKeyCodeHandler_final(CKeyCodeHandler* owner, CKeyCodeHandler_ROOT* root) : CLeaf(owner, root, root, {}) {}
};

CKeyCodeHandler::CKeyCodeHandler(FwThread* thread)
    : FwReactive(thread, false), m_root(std::make_unique<CKeyCodeHandler_ROOT>()),
      m_handlingKeyCode(std::make_unique<CKeyCodeHandler_HandlingKeyCode>(this, m_root.get())),
      m_audioIdle(std::make_unique<CKeyCodeHandler_audioIdle>(this, m_handlingKeyCode.get(), m_root.get())),
      m_audioSound(std::make_unique<CKeyCodeHandler_audioSound>(this, m_handlingKeyCode.get(), m_root.get())),
      m_final(std::make_unique<CKeyCodeHandler_final>(this, m_root.get()))
{
    m_handlingKeyCode->setDefault(m_audioIdle.get());
    m_root->setDefault(m_handlingKeyCode.get());
    setRootState(m_root.get());
    // Its owner deletes it; the end of the statechart must not.
    setDeleteOnTerminate(false);
    if (thread != nullptr) {
        MSGI::IMsgReceiverThread::setThread(thread);
    }
}

CKeyCodeHandler::~CKeyCodeHandler()
{
    clearAudioFeedback();
    if (m_soundTimeoutRunning) {
        FwReactive::getThread()->unscheduleTimeout(kSoundTimeoutId, this);
    }
    for (const std::unique_ptr<CStateChangeTrigger>& trigger : m_triggers) {
        removeVirtualFunctionCB(trigger.get());
    }
    m_triggers.clear();
    m_registries.clear();
    m_delegators.clear();
    setRootState(nullptr);
}

bool CKeyCodeHandler::startBehavior()
{
    TCSI_ASSERT(FwReactive::getThread() != FwDefaultThread::instance(false));
    return FwReactive::startBehavior();
}

void CKeyCodeHandler::setThread(FwThread* thread, bool active)
{
    FwReactive::setThread(thread, active);
    if (thread != nullptr) {
        MSGI::IMsgReceiverThread::setThread(thread);
    }
}

void CKeyCodeHandler::registerVirtualFunctionCB(int functionCode, IVirtualFunctionCB* callback)
{
    addVirtualFunctionCB(functionCode, callback);
}

void CKeyCodeHandler::unregisterVirtualFunctionCB(IVirtualFunctionCB* callback)
{
    removeVirtualFunctionCB(callback);
}

void CKeyCodeHandler::addVirtualFunctionCB(int functionCode, IVirtualFunctionCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    if (CVirtualFunctionDelegator* delegator = getDelegator(functionCode, callback)) {
        delegator->addCallback(callback);
    }
}

void CKeyCodeHandler::removeVirtualFunctionCB(IVirtualFunctionCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    const int index = callback->getDelegatorIndex();
    if (index > 0 && static_cast<std::size_t>(index) <= m_delegators.size()) {
        TCSI_ASSERT(m_delegators[static_cast<std::size_t>(index) - 1]->removeCallback(callback));
    }
}

CVirtualFunctionDelegator* CKeyCodeHandler::getDelegator(int functionCode, IVirtualFunctionCB* callback)
{
    TCSI_ASSERT(callback != nullptr);
    const int index = callback->getDelegatorIndex();
    if (index > 0) {
        // An index this handler never gave: the callback is registered with another handler.
        TCSI_ASSERT(static_cast<std::size_t>(index) <= m_delegators.size());
        return m_delegators[static_cast<std::size_t>(index) - 1].get();
    }
    const CKeyCodeMapEntry* entry = nullptr;
    if (functionCode >= 0 && functionCode <= kLargestFunctionCode) {
        entry = CKeyCodeMap::getInstance().findEntry(static_cast<std::uint16_t>(functionCode));
    }
    if (entry == nullptr) {
        if (g_trace.isEnabled(TCSI::kTraceInfo)) {
            g_trace.line(TCSI::kTraceInfo, "no KeyCode Map entry for this functionId");
        }
        return nullptr;
    }
    auto found = std::find_if(
        m_delegators.begin(), m_delegators.end(),
        [entry](const std::unique_ptr<CVirtualFunctionDelegator>& delegator) { return delegator->hasEntry(entry); });
    if (found == m_delegators.end()) {
        m_delegators.push_back(std::make_unique<CVirtualFunctionDelegator>(*entry, m_registries, *this));
        found = m_delegators.end() - 1;
    }
    callback->setDelegatorIndex(static_cast<int>(found - m_delegators.begin()) + 1);
    return found->get();
}

void CKeyCodeHandler::onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message)
{
    const auto keyCode = static_cast<std::uint16_t>(message->getKeyCode());
    auto found = m_registries.find(keyCode);
    if (found == m_registries.end()) {
        return;
    }
    if (message->isKeyPressed()) {
        found->second->onKeyPressed(keyCode);
    } else {
        found->second->onKeyReleased(keyCode);
    }
}

void CKeyCodeHandler::setAudioFeedback(IAudioFeedback* feedback)
{
    TCSI_ASSERT_AT(feedback != nullptr, 269);
    m_audioFeedback = feedback;
    std::lock_guard lock(g_audioMutex);
    g_audioHandler.store(this);
}

void CKeyCodeHandler::clearAudioFeedback()
{
    m_audioFeedback = nullptr;
    std::lock_guard lock(g_audioMutex);
    CKeyCodeHandler* self = this;
    g_audioHandler.compare_exchange_strong(self, nullptr);
}

void CKeyCodeHandler::requestAudioFeedback(bool pressed)
{
    std::lock_guard lock(g_audioMutex);
    CKeyCodeHandler* handler = g_audioHandler.load();
    if (handler == nullptr || VFMevAudioFeedback::getPool().getUsedCount() != 0) {
        return;
    }
    TCSI_ASSERT(handler->send(new VFMevAudioFeedback(pressed)));
}

void CKeyCodeHandler::addStateObserver(int enterFunctionCode, int exitFunctionCode, IStateObserver* observer)
{
    std::unique_ptr<CStateObserverEntry>& record = m_stateObservers[observer];
    if (record == nullptr) {
        record = std::make_unique<CStateObserverEntry>(observer);
    }
    if (record->addEnterFunction(enterFunctionCode)) {
        m_triggers.push_back(std::make_unique<CStateEnterTrigger>(record.get(), enterFunctionCode));
        addVirtualFunctionCB(enterFunctionCode, m_triggers.back().get());
    }
    if (record->addExitFunction(exitFunctionCode)) {
        m_triggers.push_back(std::make_unique<CStateExitTrigger>(record.get(), exitFunctionCode));
        addVirtualFunctionCB(exitFunctionCode, m_triggers.back().get());
    }
}

void CKeyCodeHandler::removeStateObserver(int, int, IStateObserver* observer)
{
    auto found = m_stateObservers.find(observer);
    if (found == m_stateObservers.end()) {
        return;
    }
    TCSI_ASSERT(found->second != nullptr);
    CStateObserverEntry* record = found->second.get();
    for (auto trigger = m_triggers.begin(); trigger != m_triggers.end();) {
        if ((*trigger)->getEntry() != record) {
            ++trigger;
            continue;
        }
        removeVirtualFunctionCB(trigger->get());
        trigger = m_triggers.erase(trigger);
    }
    // See NOTE 2.
    m_stateObservers.erase(found);
}

bool CKeyCodeHandler::isSounding() const
{
    return m_root->getActiveLeaf() == m_audioSound.get();
}

std::int32_t CKeyCodeHandler::onHandlingKeyCode(std::int32_t eventId)
{
    if (eventId != VFMevTerminate::kId) {
        return kNotConsumed;
    }
    FWK::changeState(m_root.get(), m_final.get());
    setReachedTerminate();
    return kConsumed;
}

std::int32_t CKeyCodeHandler::onAudioIdle(std::int32_t eventId)
{
    if (eventId != VFMevAudioFeedback::kId) {
        return kNotConsumed;
    }
    const bool pressed = static_cast<VFMevAudioFeedback*>(getCurrentEvent())->isPressed();
    if (m_audioFeedback != nullptr) {
        m_audioFeedback->onAudioFeedback(pressed);
    }
    FWK::changeState(m_root.get(), m_audioSound.get());
    return kConsumed;
}

std::int32_t CKeyCodeHandler::onAudioSound(std::int32_t eventId)
{
    if (eventId == VFMevAudioFeedback::kId) {
        // A request while the sound plays is dropped.
        return kConsumed;
    }
    if (eventId != FwEvent::kTimeoutEventId ||
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() != kSoundTimeoutId) {
        return kNotConsumed;
    }
    m_soundTimeoutRunning = false;
    FWK::changeState(m_root.get(), m_audioIdle.get());
    return kConsumed;
}

void CKeyCodeHandler::enterAudioSound()
{
    FwReactive::getThread()->scheduleTimeout(kSoundMs, kSoundTimeoutId, this);
    m_soundTimeoutRunning = true;
}

void CKeyCodeHandler::exitAudioSound()
{
    if (m_soundTimeoutRunning) {
        FwReactive::getThread()->unscheduleTimeout(kSoundTimeoutId, this);
        m_soundTimeoutRunning = false;
    }
}

} // namespace VFM

// NOTE 1: Any handler's thread may ask for a key sound while the sound handler is being deleted on
// its own thread. A request that read the handler without a lock could post to it after it was
// gone; the request therefore posts while holding the lock under which the handler gives up its
// role in its destructor, and the post only queues the event (nothing of the handler runs inside
// it). The queued event is cancelled with the handler.
//
// NOTE 2: The record goes with its observer's triggers, so that the observer can be added again
// later and is then told afresh; a record kept after removal would refuse its old codes and never
// tell the observer again.
