#include "persistence/PCC/CPccUtils.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"

namespace PCC {

namespace {

// The property that holds the value of a feature of the type; -1 for an unknown type.
std::int32_t valuePropertyOf(const CCatalogNode& node)
{
    const PARI::ParameterConstPtr type = node.getProperty(kPropertyFeatureType);
    TCSI_ASSERT(!type.isNull());
    const PARI::VariantConstPtr value = type->getValue(PARI::CParameter::eTemporaryLayer, true);
    const std::int32_t kind = !value.isNull() && value->isScalar() ? value->getLong() : 0;
    switch (kind) {
    case 1:
    case 3:
        return kPropertyFeatureLong;
    case 2:
    case 4:
        return kPropertyFeatureString;
    case 5:
    case 6:
        return kPropertyFeatureBool;
    default:
        return -1;
    }
}

} // namespace

PARI::ParameterConstPtr CPccUtils::getFeatureValue(const CatalogNodeConstPtr& node)
{
    if (node.isNull()) {
        return PARI::ParameterConstPtr();
    }
    const std::int32_t id = valuePropertyOf(*node);
    return id < 0 ? PARI::ParameterConstPtr() : node->getProperty(id);
}

void CPccUtils::setFeatureValue(const CatalogNodePtr& node, const PARI::VariantConstPtr& value)
{
    if (node.isNull()) {
        return;
    }
    const PARI::VariantPtr copy = value.isNull() ? PARI::VariantPtr(new PARI::CVariant) : value->clone();
    const std::int32_t id = valuePropertyOf(*node);
    if (id < 0) {
        return;
    }
    node->setProperty(PARI::ParameterConstPtr(new PARI::CParameter(static_cast<std::uint16_t>(id), copy)));
}

} // namespace PCC
