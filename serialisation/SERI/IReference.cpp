#include "serialisation/SERI/IReference.h"

#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <utility>

namespace SERI {

IReference::IReference(std::string typeName) : m_typeName(std::move(typeName)) {}

IReference::IReference(std::string typeName, std::string alias)
    : m_typeName(std::move(typeName)), m_alias(std::move(alias))
{
}

IReference::IReference(std::string typeName, std::string alias, std::uint16_t targetId)
    : m_typeName(std::move(typeName)), m_alias(std::move(alias)), m_targetId(targetId)
{
}

IInputStreamer& IReference::readFrom(IInputStreamer& streamer)
{
    streamer.addReference(*this);
    return IComplexType::readFrom(streamer);
}

IOutputStreamer& IReference::writeTo(IOutputStreamer& streamer)
{
    streamer.addReference(*this);
    return IComplexType::writeTo(streamer);
}

void IReference::serialize(ISerContext& context)
{
    CSimpleAttribute<std::string> alias("Alias", &m_alias, true);
    context.addSimple(alias);
    CSimpleAttribute<std::uint16_t> targetId("ObjectId", &m_targetId, true);
    context.addSimple(targetId);
}

void IReference::setTarget(IComplexType* target)
{
    m_target = target;
    if (target != nullptr) {
        m_targetId = target->getObjectId();
    }
}

void IReference::deleteTarget()
{
    delete m_target;
    m_target = nullptr;
}

bool IReference::operator==(const IReference& other) const
{
    return m_targetId == other.m_targetId && m_objectId == other.m_objectId && m_alias == other.m_alias;
}

} // namespace SERI
