/*
 * Defines the typed-text message's class data and serialises its single field by name.
 */
#include "ui/UICI/CMsgUICInput.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UICI {

MSGI_DEFINE_MESSAGE(CMsgUICInput, 8)

void CMsgUICInput::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Text", m_text);
}

} // namespace UICI
