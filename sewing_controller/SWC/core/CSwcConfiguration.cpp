/*
 * Hands each configuration member to the serialiser by expanding the shared key list, so an
 * attribute's stored name is exactly the key's spelling there.
 */
#include "sewing_controller/SWC/core/CSwcConfiguration.h"

#include "serialisation/SERI/AddSimple.h"

namespace SWC {

CSwcConfiguration::CSwcConfiguration(FwThread* thread) : FwReactive(thread) {}

void CSwcConfiguration::serialize(SERI::ISerContext& context)
{
#define KVD_SWC_CONFIGURATION_ATTRIBUTE(type, name, init) SERI::addSimple(context, #name, m_##name);
    KVD_SWC_CONFIGURATION_KEYS(KVD_SWC_CONFIGURATION_ATTRIBUTE, KVD_SWC_CONFIGURATION_ATTRIBUTE)
#undef KVD_SWC_CONFIGURATION_ATTRIBUTE
}

} // namespace SWC
