/*
 * Defines the named-value message and its two serialised attributes, the name before the number.
 */
#include "messaging/MSGI/CMsgValue.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSGI {

MSGI_DEFINE_MESSAGE(CMsgValue, 8)

void CMsgValue::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    SERI::addSimple(context, "Value", m_value);
}

} // namespace MSGI
