/*
 * Defines the show request and serialises its kind and text; the box id is not a field.
 */
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace UICI {

MSGI_DEFINE_MESSAGE(CMsgUICMessageBoxShow, 4)

void CMsgUICMessageBoxShow::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BoxType", m_boxType);
    SERI::addSimple(context, "Text", m_text);
}

} // namespace UICI
