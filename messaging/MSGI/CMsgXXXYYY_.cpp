/*
 * Defines a message that adds no attributes when it is serialised.
 */
#include "messaging/MSGI/CMsgXXXYYY_.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace MSGI {

MSGI_DEFINE_MESSAGE(CMsgXXXYYY_, 8)

void CMsgXXXYYY_::serialize(SERI::ISerContext&) {}

} // namespace MSGI
