#include "parameters/PARI/CMsgPARClearParameterLayer.h"

#include "messaging/MSGI/MsgClassDefinition.h"
#include "parameters/PARI/CParameter.h"

namespace PARI {

MSGI_DEFINE_MESSAGE(CMsgPARClearParameterLayer, 8)

void CMsgPARClearParameterLayer::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Layer", m_layer);
}

bool CMsgPARClearParameterLayer::isClearableLayer() const
{
    return m_layer == CParameter::eUserLayer || m_layer == CParameter::eTemporaryLayer;
}

} // namespace PARI
