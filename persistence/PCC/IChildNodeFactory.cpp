#include "persistence/PCC/IChildNodeFactory.h"

namespace PCC {

void IChildNodeFactory::updateProperty(const CCatalogNode&, PARI::CRwParamSet&, std::int32_t) {}

bool IChildNodeFactory::renameNode(CCatalogNode&, const std::string&)
{
    return false;
}

} // namespace PCC
