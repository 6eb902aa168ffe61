#pragma once
// The counter of an asynchronous UI step (initialise, de-initialise, enter a run mode, prepare a
// mode change) that may fan out to many objects: whoever still has work to do for the step holds a
// handle (CUIConfirmationTokenHandle); when the last handle is dropped the token is destroyed,
// which tells its callback that the step is done (unless it was failed), then drops its reference
// to the system manager's phase token, then its handle to the token it was chained to. So in a
// chain the innermost object hears of completion first and the system manager last.
// Thread: handles are made, copied and dropped on any thread; the count changes under the OS
// services' lock. The callbacks run on the thread that drops the last handle or that fails it.
#include "framework/SYMI/CConfirmationToken.h"
#include "ui/UICI/CUIConfirmationTokenHandle.h"

#include <cstdint>

namespace UICI {

class IUIConfirmationCB;

class CUIConfirmationToken {
public:
    // Made on the heap, with a count of 0: the first handle made from it owns it. The callback
    // may be null and is not owned.
    explicit CUIConfirmationToken(IUIConfirmationCB* callback);
    // Bound to the system manager's phase token, which it keeps referenced until it is destroyed.
    CUIConfirmationToken(SYMI::CConfirmationTokenPtr systemToken, IUIConfirmationCB* callback);
    // Chained to a parent, which it keeps until it is destroyed.
    CUIConfirmationToken(CUIConfirmationTokenHandle parent, IUIConfirmationCB* callback);

    CUIConfirmationToken(const CUIConfirmationToken&) = delete;
    CUIConfirmationToken& operator=(const CUIConfirmationToken&) = delete;

    // Through handles only.
    void addRef();
    // The last release destroys the token; a release without a reference is a fatal error.
    void release();

    // Marks the step failed: the callback hears onUIConfirmFailed now and no done later, and the
    // system manager's phase (when bound to it) fails at once. The parent is not told: it
    // completes normally once its handles are gone.
    void fail();

    bool hasFailed() const { return m_failed; }
    // Exact only while no other thread adds or releases a handle (tests and diagnostics).
    std::uint16_t getRefCount() const { return __atomic_load_n(&m_refCount, __ATOMIC_RELAXED); }

private:
    // Reached only from release at a count of 0.
    ~CUIConfirmationToken();

    bool m_failed = false;
    CUIConfirmationTokenHandle m_parent;
    SYMI::CConfirmationTokenPtr m_systemToken;
    std::uint16_t m_refCount = 0;
    IUIConfirmationCB* m_callback;
};

} // namespace UICI
