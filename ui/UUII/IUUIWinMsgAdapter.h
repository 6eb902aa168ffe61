#pragma once
// What the UI thread asks of the window shell whose window loop runs on it. The UI thread owns
// the adapter from startWinLoop on and deletes it when run has returned.
// Thread: the UI thread, except wakeUp (any thread).
#include "framework/SYMI/CConfirmationToken.h"

class FwEventQueue;

namespace UUII {

class IUUIWinMsgAdapter {
public:
    using Token = SYMI::CConfirmationTokenPtr;

    virtual ~IUUIWinMsgAdapter() = default;

    // Copies the screen parent's picture to the clipboard stand-in; by default nothing.
    virtual void copyScreenToClipboard() {}
    // Prepares the end of the window loop; by default the token is released at once.
    virtual void prepareTerminate(Token token);
    // The window loop: builds the window and the kit's objects (among them the UI thread's kit
    // queue, CUUIGkMessageQueue), releases the token once the UI is up, and returns when the
    // kit's main loop ends. The kit pulls its messages through the queue's Receive, which serves
    // the UI thread's framework events on the way.
    virtual void run(Token token) = 0;
    // Makes waitForWork return; called after every event queued to the UI thread, from the
    // thread that queued it. Another thread calls it under the UI thread's wake lock: it must
    // neither queue an event to the UI thread nor take a lock that is held while events are
    // queued. By default nothing (the default wait wakes by itself).
    virtual void wakeUp() {}
    // Called before every wait; by default draws the widgets' deferred redraw, so that the
    // changes of one pass of the loop are drawn once.
    virtual void beforeWait();
    // Blocks until there is framework or window work; by default until the event queue holds an
    // event.
    virtual void waitForWork(FwEventQueue* eventQueue);
};

} // namespace UUII
