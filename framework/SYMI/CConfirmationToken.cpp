#include "framework/SYMI/CConfirmationToken.h"

#include "framework/SYMI/IManagerCB.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SYMI {

CConfirmationToken::CConfirmationToken(IManagerCB* callback) : m_callback(callback)
{
    TCSI_ASSERT(callback != nullptr);
}

CConfirmationToken::~CConfirmationToken()
{
    if (!m_failed) {
        m_callback->onStepDone();
    }
}

void CConfirmationToken::reportFailure()
{
    m_failed = true;
    m_callback->onStepFailed();
}

} // namespace SYMI
