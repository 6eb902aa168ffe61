#pragma once
// The UI thread "WinThread": a framework thread that is its own active reactive object. The
// whole user interface runs on it: the window loop of an installed window adapter and the GUI
// kit, whose messages travel as framework events through the thread's own queue, in one order
// with all other events of the thread. One instance in the process, created on first use and
// ended by the UI-thread holder at tear-down.
//
// The kit reaches the loop through CUUIGkMessageQueue: its Receive is runEventLoop with an output
// message, which dispatches the framework events queued before the next kit message (statecharts
// inside a modal kit loop included) and blocks in the adapter's wait while nothing is queued.
// Thread: the UI thread, except startWinLoop, prepareTerminateWinLoop, terminateWinLoop and
// terminateWinThread, which only post events (any thread), and queueEvent (any thread).
#include "framework/SYMI/CConfirmationToken.h"
#include "framework/statecharts/FwReactive.h"
#include "framework/statecharts/FwThread.h"
#include "ui/UUII/CGkMessage.h"
#include "ui/UUII/CUUIWinThreadEvents.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

class FwTimeoutEvent;
class GkMessageQueue;
class GkThing;
struct GkMessage;

namespace UUII {

class IUUIWinMsgAdapter;

class CUUIWinThread : public FwThread, public FwReactive {
public:
    using Token = SYMI::CConfirmationTokenPtr;

    // The period of the kit's timer tick (the window timer of the kit's timers).
    static constexpr std::int32_t kKitTimerMs = 50;
    // The id of the framework timeout that drives the kit's timer tick.
    static constexpr std::int32_t kKitTimerTimeoutId = 1;

    // The UI thread, created and started on the first call.
    static CUUIWinThread* instance();
    // The UI thread when it exists, else null.
    static CUUIWinThread* existingInstance();

    // Each posts its event to the thread; a refused post is a fatal error.
    // Hands the thread the adapter (owned from now on) whose window loop it runs as soon as its
    // queue is empty; the token goes when the kit's loop has started.
    void startWinLoop(IUUIWinMsgAdapter* adapter, Token token);
    // The adapter's prepareTerminate gets the token; without an adapter the step fails.
    void prepareTerminateWinLoop(Token token);
    // The kit is sent its close message: the window loop ends and the adapter is deleted.
    void terminateWinLoop();
    // Ends the thread.
    void terminateWinThread();

    // The event loop. With out null (the thread body) it runs until the thread ends, running the
    // adapter's window loop whenever one is installed and the queue is empty. With out given (the
    // kit's Receive) it dispatches framework events until a valid kit message is taken, copies it
    // to out and returns; when the thread ends instead, out receives the close message (21 for
    // the presentation manager). Returns the last reactive object dispatched to (null after an
    // end event).
    FwReactive* runEventLoop(GkMessage* out);

    // The pending kit messages. A message is dropped while no adapter is installed, and null is
    // ignored.
    void postGkMessage(const GkMessage* message);
    // Overwrites the first pending message of the same type, target and data word in place, else
    // posts the message; a pointer move only one that no pointer press or release waits behind
    // (the kit queue's fold rule). A purged message takes no fold: what is folded after a purge
    // is kept, as in the kit's own queue, which takes purged messages out.
    void foldGkMessage(const GkMessage* message);
    // The pending messages for the thing are dropped when their turn comes.
    void purgeGkMessages(const GkThing* thing);
    // Pending kit messages, purged ones included (for tests and diagnostics).
    std::size_t getPendingGkMessageCount() const;

    // The installed adapter's copy of the screen; false when no window loop runs.
    bool copyScreenToClipboard();
    // The installed adapter, or null when no window loop runs.
    IUUIWinMsgAdapter* getWinMsgAdapter() const { return m_adapter; }

    // The kit queue whose timers the thread ticks every kKitTimerMs through a cyclic framework
    // timeout of its own (the window timer), or null to stop the ticks. Set by the kit queue.
    void setKitTimerQueue(GkMessageQueue* queue);

    // Queues the event and wakes the installed adapter's wait.
    bool queueEvent(FwEvent* event, std::int32_t flag) override;

    // The thread body: registers the thread as "WinThread" with the thread manager, then runs
    // the event loop.
    FwReactive* execute() override;

    // Handlers of the running state; each answers kConsumed.
    std::int32_t onStartWinLoop(evUUIStartWinLoop* event);
    std::int32_t onPrepareTerminateWinLoop(evUUIPrepareTerminateWinLoop* event);
    std::int32_t onTerminateWinLoop();
    std::int32_t onTerminateWinThread();
    std::int32_t onKitTimer(FwTimeoutEvent* timeout);

private:
    CUUIWinThread(const char* name, std::int32_t priority);
    ~CUUIWinThread() override;

    // Installs or removes the adapter (deleting the one it replaces) under the wake lock.
    void setAdapter(IUUIWinMsgAdapter* adapter);
    void countBusy(bool busy);
    // Copies the close message for the kit to out.
    static void storeCloseMessage(GkMessage* out);

    class CUUIWinThread_ROOT;
    class CUUIWinThread_running;
    std::int32_t onRunning(std::int32_t eventId);

    Token m_startToken;
    CGkMessage m_head;
    CGkMessage m_tail;
    IUUIWinMsgAdapter* m_adapter = nullptr;
    CUUIWinThread_ROOT* m_root = nullptr;
    CUUIWinThread_running* m_running = nullptr;

    // Held while another thread queues an event and wakes the adapter, while the adapter is
    // installed or removed, and first in the destructor (NOTE 3 in the .cpp).
    std::mutex m_wakeMutex;
    // The thread counts as busy at the timer manager (taken out while it waits).
    bool m_countedBusy = false;
    // The thread ends: every loop level returns.
    bool m_ending = false;
    // What the outermost pass returns once the thread ends (null after an end event).
    FwReactive* m_lastOnEnd = nullptr;
    GkMessageQueue* m_kitTimerQueue = nullptr;
};

} // namespace UUII
