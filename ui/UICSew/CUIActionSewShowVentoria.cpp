/*
 * Opens or closes the advice window through a static factory call, passing the catalogue it was
 * given but does not own.
 */
#include "ui/UICSew/CUIActionSewShowVentoria.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/IUICSewWinVentoria.h"

namespace UICSew {

CUIActionSewShowVentoria::CUIActionSewShowVentoria(CUICSewVentoria* ventoria) : m_ventoria(ventoria)
{
    TCSI_ASSERT(ventoria != nullptr);
}

bool CUIActionSewShowVentoria::create()
{
    UICI::IUIAction::addRef();
    return true;
}

void CUIActionSewShowVentoria::terminate()
{
    // Precedes the release, which may destroy this object.
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionSewShowVentoria::execute(float /*argument*/)
{
    IUICSewWinVentoria::create(m_ventoria);
}

} // namespace UICSew
