#pragma once
// The face of the virtual-function dispatch. A component makes its own handler on its own thread
// and registers callbacks for function codes; the handler subscribes to the key messages of the
// functions' keys (a key stays subscribed while the handler lives), hands each key event to the
// registry of its key, and so the client's callback runs on the handler's thread when its key or
// key combination fires. Its small statechart carries the key sounds: the handler on which the UI
// set its audio feedback plays at most one sound per 50 ms for every function fired anywhere.
// Thread: everything on the handler's thread but requestAudioFeedback (any handler's thread).
// Owned by the component that made it. Lock order: the process-wide sound lock (held while a
// request posts to the sound handler) before the framework thread's queue lock.
#include "framework/statecharts/FwReactive.h"
#include "io/KICI/CMsgKICKeyStateChanged.h"
#include "io/VFM/VfmFwd.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class FwThread;

namespace VFM {

class CKeyCodeHandler_ROOT;
class CKeyCodeHandler_HandlingKeyCode;
class CKeyCodeHandler_audioIdle;
class CKeyCodeHandler_audioSound;
class CKeyCodeHandler_final;
class CStateChangeTrigger;
class CStateObserverEntry;
class IAudioFeedback;
class IStateObserver;

class CKeyCodeHandler : public FwReactive, public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    // How long a key sound shuts out the next request.
    static constexpr std::int32_t kSoundMs = 50;

    // Must run on a framework thread, to which the key messages are bound until setThread; a null
    // thread leaves the statechart's thread to be set before startBehavior.
    explicit CKeyCodeHandler(FwThread* thread);
    // Drops the audio feedback, unregisters and deletes the state triggers, then the registries and
    // delegators; the key subscriptions end with the receiver. On the handler's thread.
    ~CKeyCodeHandler() override;

    // Starts the statechart; a handler on the framework's main thread is a fatal error.
    bool startBehavior() override;
    // Binds the statechart and the key messages to the thread.
    void setThread(FwThread* thread, bool active) override;

    // Same as addVirtualFunctionCB / removeVirtualFunctionCB.
    void registerVirtualFunctionCB(int functionCode, IVirtualFunctionCB* callback);
    void unregisterVirtualFunctionCB(IVirtualFunctionCB* callback);
    // Puts the callback on top of its function's delegator (a callback stays bound to the first
    // function it was registered for). A function without a map entry is traced (Info) and the
    // registration has no effect. A null callback is a fatal error.
    void addVirtualFunctionCB(int functionCode, IVirtualFunctionCB* callback);
    // Takes the callback off its delegator; one never registered does nothing. A null callback is
    // a fatal error.
    void removeVirtualFunctionCB(IVirtualFunctionCB* callback);
    // The callback's delegator: the one of its index when it has one, else the function's (made
    // when missing), whose position plus 1 the callback is given; null without a map entry.
    CVirtualFunctionDelegator* getDelegator(int functionCode, IVirtualFunctionCB* callback);

    void onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message) override;

    // Makes this handler the one that plays key sounds (a null feedback is a fatal error).
    void setAudioFeedback(IAudioFeedback* feedback);
    // Drops the feedback; when this handler plays the sounds, nobody does any more.
    void clearAudioFeedback();
    // Asks the sound handler, if any, for a key sound; dropped while a request is queued or
    // sounding anywhere. Any thread.
    static void requestAudioFeedback(bool pressed);
    static bool isKeyInputControlAvailable() { return true; }

    // Observes a state that the enter function enters and the exit function leaves; adding the
    // same observer again adds only the codes it does not have.
    void addStateObserver(int enterFunctionCode, int exitFunctionCode, IStateObserver* observer);
    // Unregisters and deletes every trigger of the observer and forgets its record (see NOTE 2 in
    // the .cpp); the codes are not used. An observer never added does nothing.
    void removeStateObserver(int enterFunctionCode, int exitFunctionCode, IStateObserver* observer);

    // For tests.
    std::size_t getDelegatorCount() const { return m_delegators.size(); }
    std::size_t getTriggerCount() const { return m_triggers.size(); }
    bool isSounding() const;

private:
    friend class CKeyCodeHandler_HandlingKeyCode;
    friend class CKeyCodeHandler_audioIdle;
    friend class CKeyCodeHandler_audioSound;

    std::int32_t onHandlingKeyCode(std::int32_t eventId);
    std::int32_t onAudioIdle(std::int32_t eventId);
    std::int32_t onAudioSound(std::int32_t eventId);
    void enterAudioSound();
    void exitAudioSound();

    IAudioFeedback* m_audioFeedback = nullptr;
    std::map<IStateObserver*, std::unique_ptr<CStateObserverEntry>> m_stateObservers;
    std::vector<std::unique_ptr<CVirtualFunctionDelegator>> m_delegators;
    RegistryTable m_registries;
    std::vector<std::unique_ptr<CStateChangeTrigger>> m_triggers;
    bool m_soundTimeoutRunning = false;

    std::unique_ptr<CKeyCodeHandler_ROOT> m_root;
    std::unique_ptr<CKeyCodeHandler_HandlingKeyCode> m_handlingKeyCode;
    std::unique_ptr<CKeyCodeHandler_audioIdle> m_audioIdle;
    std::unique_ptr<CKeyCodeHandler_audioSound> m_audioSound;
    std::unique_ptr<CKeyCodeHandler_final> m_final;
};

} // namespace VFM
