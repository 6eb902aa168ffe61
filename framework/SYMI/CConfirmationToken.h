#pragma once
// Confirms an asynchronous life-cycle step: whoever does the step holds a counted pointer to the
// token and drops it when the work is done; the deletion of the token (the last pointer gone) tells
// the callback that the step is done, unless reportFailure told it otherwise first. Pointers may be
// dropped on any thread; the callback runs on the thread that drops the last one.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRefCounted.h"

namespace SYMI {

class IManagerCB;

class CConfirmationToken : public MMU::CRefCounted {
public:
    // The callback must not be null (fatal error).
    explicit CConfirmationToken(IManagerCB* callback);

    // Tells the callback at once that the step failed; the later deletion tells nothing more.
    void reportFailure();
    bool hasFailed() const { return m_failed; }

protected:
    // Tells the callback that the step is done unless it failed.
    ~CConfirmationToken() override;

private:
    bool m_failed = false;
    IManagerCB* m_callback;
};

using CConfirmationTokenPtr = MMU::CRcPtr<CConfirmationToken>;

} // namespace SYMI
