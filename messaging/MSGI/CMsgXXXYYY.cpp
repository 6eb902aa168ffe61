/*
 * Defines a message whose single signed argument is serialised under the attribute name
 * "Argument1".
 */
#include "messaging/MSGI/CMsgXXXYYY.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSGI {

MSGI_DEFINE_MESSAGE(CMsgXXXYYY, 8)

void CMsgXXXYYY::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Argument1", m_argument1);
}

} // namespace MSGI
