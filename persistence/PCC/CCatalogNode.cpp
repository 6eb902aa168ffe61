#include "persistence/PCC/CCatalogNode.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"

namespace PCC {

namespace {

PARI::ParameterConstPtr makeProperty(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

} // namespace

CCatalogNode::CCatalogNode(const std::string& name, CCatalogFolder* parent)
    : m_properties(std::make_unique<PARI::CRwParamSet>()), m_name(name)
{
    setParent(parent);
}

CCatalogNode::~CCatalogNode()
{
    setParent(nullptr);
}

void CCatalogNode::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Name", m_name);
    // A factory that supplies properties on demand has them in the set before it is written.
    ensureProperty(kAllProperties);
    SERI::CComplexAttribute properties("Properties", m_properties.get());
    context.addComplex(properties);
}

void CCatalogNode::dispose() const
{
    // The count is bookkeeping: the node that ends is not changed through a const path by anyone
    // but its last holder.
    const_cast<CCatalogNode*>(this)->onLastReferenceReleased();
}

void CCatalogNode::onLastReferenceReleased()
{
    delete this;
}

void CCatalogNode::setParent(CCatalogFolder* parent)
{
    if (parent == m_parent) {
        return;
    }
    // The new folder first: the old one may be kept alive by this very link alone.
    if (parent != nullptr) {
        parent->addChildLink();
    }
    CCatalogFolder* old = m_parent;
    m_parent = parent;
    if (old != nullptr) {
        old->releaseChildLink();
    }
}

CatalogFolderPtr CCatalogNode::getParent() const
{
    return CatalogFolderPtr(m_parent);
}

void CCatalogNode::getParentPath(std::string& path) const
{
    path.clear();
    if (m_parent == nullptr) {
        return;
    }
    path = m_parent->getNodeName();
    for (const CCatalogNode* ancestor = m_parent->m_parent; ancestor != nullptr; ancestor = ancestor->m_parent) {
        path = ancestor->m_name + "\\" + path;
    }
}

void CCatalogNode::ensureProperty(std::int32_t id) const
{
    const bool held = id >= 0 && id <= 0xFFFF && m_properties->contains(static_cast<std::uint16_t>(id));
    if (held) {
        return;
    }
    if (IChildNodeFactory* factory = getFactory()) {
        factory->updateProperty(*this, *m_properties, id);
    }
}

PARI::ParameterConstPtr CCatalogNode::getProperty(std::int32_t id) const
{
    ensureProperty(id);
    switch (id) {
    case kPropertyNodeName:
        return makeProperty(kPropertyNodeName, new PARI::CVariant(m_name));
    case kPropertyNodeSize:
        return makeProperty(kPropertyNodeSize, new PARI::CVariant(m_size));
    default:
        break;
    }
    if (id < 0 || id > 0xFFFF) {
        return PARI::ParameterConstPtr();
    }
    PARI::ParameterConstPtr stored(m_properties->getParameter(static_cast<std::uint16_t>(id)).get());
    if (stored.isNull() && id == kPropertyIsReadOnly) {
        return makeProperty(kPropertyIsReadOnly, new PARI::CVariant(false));
    }
    return stored;
}

bool CCatalogNode::hasProperty(std::int32_t id) const
{
    ensureProperty(id);
    return id >= 0 && id <= 0xFFFF && m_properties->contains(static_cast<std::uint16_t>(id));
}

void CCatalogNode::getProperties(PARI::CReadParamSet& result) const
{
    ensureProperty(kAllProperties);
    result = *m_properties;
}

void CCatalogNode::setProperty(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    PARI::ParameterPtr copy = parameter->clone();
    m_properties->addParameter(copy.get());
}

void CCatalogNode::setPropertySet(std::unique_ptr<PARI::CRwParamSet> properties)
{
    TCSI_ASSERT(properties != nullptr);
    m_properties = std::move(properties);
}

bool CCatalogNode::isReadOnly() const
{
    const PARI::ParameterConstPtr property = getProperty(kPropertyIsReadOnly);
    const PARI::VariantConstPtr value = property->getValue(PARI::CParameter::eTemporaryLayer, true);
    return !value.isNull() && value->isScalar() && value->getBool();
}

void CCatalogNode::setReadOnly(bool readOnly)
{
    if (readOnly == isReadOnly()) {
        return;
    }
    setProperty(makeProperty(kPropertyIsReadOnly, new PARI::CVariant(readOnly)));
}

bool CCatalogNode::matches(const PARI::IParameterSet& set) const
{
    PARI::IParameterSet::Iterator position;
    set.begin(position);
    while (set.hasNext(position)) {
        const PARI::CParameter& wanted = *position->second;
        ++position;
        const PARI::ParameterConstPtr own = getProperty(wanted.getId());
        if (own.isNull() || !own->isEqual(wanted)) {
            return false;
        }
    }
    return true;
}

} // namespace PCC
