#include "machine/EBYI/CEBYLayerInfo.h"

namespace EBYI {

CEBYLayerInfo::CEBYLayerInfo(std::int32_t layerCode, std::int32_t firstStitch, std::int32_t lastStitch)
    : m_layerCode(layerCode), m_firstStitch(firstStitch), m_lastStitch(lastStitch)
{
}

CEBYLayerInfo::CEBYLayerInfo(const CEBYLayerInfo& other) = default;

// The parameter set by its own assignment: it shares the other's parameters.
CEBYLayerInfo& CEBYLayerInfo::operator=(const CEBYLayerInfo& other) = default;

CEBYLayerInfo::~CEBYLayerInfo() = default;

} // namespace EBYI
