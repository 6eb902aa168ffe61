#include "persistence/SDD/CatalogChangeSupport.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/SDDI/CSharedParamSet.h"

namespace SDD {

PCC::CatalogNodePtr rereadChild(PCC::IChildNodeFactory& factory, const std::string& name)
{
    factory.clearChildren();
    for (const PCC::CatalogNodePtr& child : factory.getChildren()) {
        if (child->getNodeName() == name) {
            return child;
        }
    }
    return PCC::CatalogNodePtr();
}

bool applyProperties(PCC::IChildNodeFactory& factory, PCC::CCatalogNode& child, const SDDI::CSharedParamSet& properties)
{
    PARI::IParameterSet::Iterator at;
    properties.begin(at);
    while (properties.hasNext(at)) {
        const PARI::ParameterConstPtr parameter = properties.getNext(at);
        if (parameter->getId() != PCC::kPropertyNodeName) {
            child.setProperty(parameter);
            continue;
        }
        const PARI::VariantConstPtr name = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (name.isNull() || !name->isString() || !factory.renameNode(child, name->getString())) {
            return false;
        }
    }
    return true;
}

} // namespace SDD
