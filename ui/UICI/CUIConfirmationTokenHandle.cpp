#include "ui/UICI/CUIConfirmationTokenHandle.h"

#include "ui/UICI/CUIConfirmationToken.h"

namespace UICI {

CUIConfirmationTokenHandle::CUIConfirmationTokenHandle(CUIConfirmationToken* token) : m_token(token)
{
    if (m_token != nullptr) {
        m_token->addRef();
    }
}

CUIConfirmationTokenHandle::CUIConfirmationTokenHandle(const CUIConfirmationTokenHandle& other)
    : CUIConfirmationTokenHandle(other.m_token)
{
}

CUIConfirmationTokenHandle& CUIConfirmationTokenHandle::operator=(const CUIConfirmationTokenHandle& other)
{
    if (&other == this) {
        return *this;
    }
    // The other token is referenced before the old one is released: the old one may hold the
    // handle it came from (a parent's handle kept by its child).
    CUIConfirmationToken* token = other.m_token;
    if (token != nullptr) {
        token->addRef();
    }
    reset();
    m_token = token;
    return *this;
}

CUIConfirmationTokenHandle::~CUIConfirmationTokenHandle()
{
    reset();
}

void CUIConfirmationTokenHandle::reset()
{
    // Emptied before the release, which may destroy the object that holds this handle.
    CUIConfirmationToken* token = m_token;
    m_token = nullptr;
    if (token != nullptr) {
        token->release();
    }
}

} // namespace UICI
