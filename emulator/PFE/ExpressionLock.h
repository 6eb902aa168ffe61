#pragma once
// Package-internal: the one expression lock of the process, which serialises every change of the
// expression network whatever thread writes a point, sets an item or ticks a node. It is
// re-entrant: a callback fired under it may write a point again on the same thread.
//
// Lock order (see NOTE 1 in CExpression.h): channel mutex -> expression lock -> framework thread
// queues. The synchronous receivers of CMsgPFETick hold the tick channel's mutex when they update
// the network; so nothing under the expression lock may take a channel mutex. The item messages
// that output items produce under the lock are therefore queued here and sent by the thread's
// outermost guard after it has released the lock.
// Nothing outside PFE includes this header.
#include <functional>

namespace PFE {

// Holds the expression lock for its life. The outermost guard of a thread runs the actions queued
// with afterUnlock once it has released the lock, in the order they were queued.
class CExpressionLock {
public:
    CExpressionLock();
    ~CExpressionLock();

    CExpressionLock(const CExpressionLock&) = delete;
    CExpressionLock& operator=(const CExpressionLock&) = delete;

    // Queues the action for the end of the outermost guard; the caller holds a guard.
    static void afterUnlock(std::function<void()> action);
    // True while the calling thread holds the lock (for checks in tests and assertions).
    static bool isHeldByThisThread();
};

} // namespace PFE
