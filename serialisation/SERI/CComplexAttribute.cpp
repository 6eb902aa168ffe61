#include "serialisation/SERI/CComplexAttribute.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "serialisation/SERI/SeriTrace.h"

namespace SERI {

CComplexAttribute::CComplexAttribute() = default;

CComplexAttribute::CComplexAttribute(const char* name, IComplexType* object) : m_embedded(object), m_name(name)
{
    TCSI_ASSERT(object != nullptr);
}

CComplexAttribute::CComplexAttribute(const char* name, void* member, IComplexTypeFactory* factory, const SlotOps* ops)
    : m_member(member), m_name(name), m_factory(factory), m_ops(ops)
{
    TCSI_ASSERT(member != nullptr);
}

IInputStreamer& CComplexAttribute::readFrom(IInputStreamer& streamer)
{
    if (IComplexType* object = getObject()) {
        object->readFrom(streamer);
    }
    return streamer;
}

IOutputStreamer& CComplexAttribute::writeTo(IOutputStreamer& streamer)
{
    if (IComplexType* object = getObject()) {
        object->writeTo(streamer);
    }
    return streamer;
}

void CComplexAttribute::accept(IStreamer* streamer)
{
    TCSI_ASSERT(streamer != nullptr);
    streamer->streamComplex(*this);
}

IComplexType* CComplexAttribute::createObject(const char* typeName)
{
    if (!isDynamic()) {
        return m_embedded;
    }
    m_ops->reset(m_member, nullptr);
    if (m_factory == nullptr || typeName == nullptr) {
        return nullptr;
    }
    std::unique_ptr<IComplexType> created = m_factory->create(typeName);
    if (created == nullptr) {
        return nullptr;
    }
    if (!m_ops->reset(m_member, created.get())) {
        g_trace.line(TCSI::kTraceError, "SERI::CComplexAttribute: class ", typeName, " does not fit attribute ",
                     m_name.c_str());
        return nullptr;
    }
    return created.release();
}

const char* CComplexAttribute::getTypeName() const
{
    IComplexType* object = getObject();
    return object != nullptr ? object->getName() : "";
}

bool CComplexAttribute::isNull() const
{
    return isDynamic() && m_ops->get(m_member) == nullptr;
}

bool CComplexAttribute::setNull()
{
    if (!isDynamic()) {
        return false;
    }
    m_ops->reset(m_member, nullptr);
    return true;
}

IComplexType* CComplexAttribute::getObject() const
{
    return isDynamic() ? m_ops->get(m_member) : m_embedded;
}

} // namespace SERI

// NOTE 1: The machine only cleared the member pointer, so an input that named "NULL" for a member
// that already held an object lost that object. The member owns its object (createObject deletes
// it before storing a new one), so setNull deletes it as well. On an embedded attribute the
// machine had only a debug check and would otherwise have cleared a word of the embedded object;
// since the "NULL" comes from the input, setNull answers false there and the reader rejects it.
