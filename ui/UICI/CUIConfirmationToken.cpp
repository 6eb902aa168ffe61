#include "ui/UICI/CUIConfirmationToken.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/IUIConfirmationCB.h"

#include <utility>

namespace UICI {

CUIConfirmationToken::CUIConfirmationToken(IUIConfirmationCB* callback) : m_callback(callback) {}

CUIConfirmationToken::CUIConfirmationToken(SYMI::CConfirmationTokenPtr systemToken, IUIConfirmationCB* callback)
    : m_systemToken(std::move(systemToken)), m_callback(callback)
{
}

CUIConfirmationToken::CUIConfirmationToken(CUIConfirmationTokenHandle parent, IUIConfirmationCB* callback)
    : m_parent(parent), m_callback(callback)
{
}

CUIConfirmationToken::~CUIConfirmationToken()
{
    TCSI_ASSERT_AT(getRefCount() == 0, 53);
    if (!m_failed && m_callback != nullptr) {
        m_callback->onUIConfirmDone();
    }
    // Own callback, then the system manager's phase, then the parent: the members are dropped
    // explicitly so that the order does not hang on their declaration.
    m_systemToken = nullptr;
    m_parent.reset();
}

void CUIConfirmationToken::addRef()
{
    OSSI::incrementCounter(&m_refCount);
}

void CUIConfirmationToken::release()
{
    TCSI_ASSERT_AT(getRefCount() > 0, 87);
    if (OSSI::decrementCounter(&m_refCount) == 0) {
        delete this;
    }
}

void CUIConfirmationToken::fail()
{
    m_failed = true;
    if (m_callback != nullptr) {
        m_callback->onUIConfirmFailed();
    }
    if (!m_systemToken.isNull()) {
        m_systemToken->reportFailure();
    }
}

} // namespace UICI
