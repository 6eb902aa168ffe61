#pragma once
// The kit's message queue on the UI thread: Push, Receive, Fold and Purge go to the UI thread's
// list of pending kit messages, so that kit messages travel as framework events in one order with
// all other events of the thread. Receive blocks (serving framework events) until a kit message
// comes, and hands the close message (21) when the thread ends. While the queue exists the UI
// thread ticks its timers every 50 ms (a cyclic framework timeout of the thread).
// The window adapter makes it inside its run and publishes it with GkThing::SetMessageQueue.
// Thread: the UI thread only.
#include "gui_kit/core/GkMessageQueue.h"

namespace UUII {

class CUUIWinThread;

class CUUIGkMessageQueue : public GkMessageQueue {
public:
    // Starts the thread's ticks of the queue's timers.
    explicit CUUIGkMessageQueue(CUUIWinThread* thread);
    // Stops the ticks.
    ~CUUIGkMessageQueue() override;

    void Push(const GkMessage& message) override;
    void Receive(GkMessage& message) override;
    void Fold(const GkMessage& message) override;
    void Purge(const GkThing* target) override;

private:
    CUUIWinThread* m_thread;
};

} // namespace UUII
