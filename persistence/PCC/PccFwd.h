#pragma once
// Forward declarations and the pointer types of the catalog tree, for headers that only pass
// nodes around.
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRcPtrConst.h"

#include <cstdint>

namespace PCC {

class CCatalogNode;
class CCatalogFolder;
class CCatalogEntry;
class ICatalogVisitor;
class IConstCatalogVisitor;
class IChildNodeFactory;

using CatalogNodePtr = MMU::CRcPtr<CCatalogNode>;
using CatalogNodeConstPtr = MMU::CRcPtrConst<CCatalogNode>;
using CatalogFolderPtr = MMU::CRcPtr<CCatalogFolder>;
using CatalogFolderConstPtr = MMU::CRcPtrConst<CCatalogFolder>;
using CatalogEntryPtr = MMU::CRcPtr<CCatalogEntry>;
using CatalogEntryConstPtr = MMU::CRcPtrConst<CCatalogEntry>;

// Property ids of the parameter dictionary with a fixed meaning for every node.
constexpr std::uint16_t kPropertyNodeName = 76;       // KVD_CATALOG_NODE_NAME, made from the name
constexpr std::uint16_t kPropertyNodeSize = 77;       // KVD_CATALOG_NODE_SIZE, made from the size
constexpr std::uint16_t kPropertyIsReadOnly = 78;     // KVD_CATALOG_IS_READ_ONLY
constexpr std::uint16_t kPropertyNodeIndex = 195;     // KVD_CATALOG_NODE_INDEX
constexpr std::uint16_t kPropertyFeatureString = 234; // KVD_FEATURE_STRING_VALUE
constexpr std::uint16_t kPropertyFeatureBool = 235;   // KVD_FEATURE_BOOL_VALUE
constexpr std::uint16_t kPropertyFeatureLong = 236;   // KVD_FEATURE_LONG_VALUE
constexpr std::uint16_t kPropertyFeatureType = 242;   // KVD_FEATURE_TYPE
// Stands for every property in ensureProperty and the factory's updateProperty; as a sort key,
// for the stored order.
constexpr std::int32_t kAllProperties = -1;

} // namespace PCC
