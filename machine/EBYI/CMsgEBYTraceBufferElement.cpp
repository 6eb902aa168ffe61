/*
 * Defines the message class; its serialize adds no attribute to the context.
 */
#include "machine/EBYI/CMsgEBYTraceBufferElement.h"

#include "messaging/MSGI/MsgClassDefinition.h"

namespace EBYI {

MSGI_DEFINE_MESSAGE(CMsgEBYTraceBufferElement, 8)

void CMsgEBYTraceBufferElement::serialize(SERI::ISerContext&) {}

} // namespace EBYI
