#pragma once
// Value access for feature nodes: catalog nodes whose KVD_FEATURE_TYPE property says which
// property holds their value (1 or 3: the long value, 2 or 4: the string value, 5 or 6: the
// boolean value). Stateless; any thread.
#include "persistence/PCC/PccFwd.h"

namespace PARI {
class CParameter;
class CVariant;
} // namespace PARI

namespace PCC {

class CPccUtils {
public:
    // The property that holds the node's value; empty for an empty node and for an unknown type.
    // A node without a feature type is a programming error (assertion).
    static MMU::CRcPtrConst<PARI::CParameter> getFeatureValue(const CatalogNodeConstPtr& node);
    // Stores a new property of the id that the feature type names, holding a copy of value (an
    // empty value when none is given); nothing for an empty node or an unknown type. A node
    // without a feature type is a programming error (assertion).
    static void setFeatureValue(const CatalogNodePtr& node, const MMU::CRcPtrConst<PARI::CVariant>& value);
};

} // namespace PCC
