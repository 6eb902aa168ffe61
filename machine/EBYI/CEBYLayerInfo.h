#pragma once
// One colour layer of the stitch data handed to the embroidery module: two values and a layer code
// for the module, the layer's parameters, and the inclusive range of its stitches in the stitch
// records. The embroidery UI sets only the code and the range. A value type: copies share the
// parameters (a read-only parameter set).
#include "parameters/PARI/CReadParamSet.h"

#include <cstdint>

namespace EBYI {

class CEBYLayerInfo {
public:
    CEBYLayerInfo() = default;
    CEBYLayerInfo(std::int32_t layerCode, std::int32_t firstStitch, std::int32_t lastStitch);
    CEBYLayerInfo(const CEBYLayerInfo& other);
    CEBYLayerInfo& operator=(const CEBYLayerInfo& other);
    ~CEBYLayerInfo();

    std::int32_t getFirstValue() const { return m_firstValue; }
    void setFirstValue(std::int32_t value) { m_firstValue = value; }
    std::int32_t getSecondValue() const { return m_secondValue; }
    void setSecondValue(std::int32_t value) { m_secondValue = value; }
    std::int32_t getLayerCode() const { return m_layerCode; }
    void setLayerCode(std::int32_t code) { m_layerCode = code; }
    const PARI::CReadParamSet& getParameters() const { return m_parameters; }
    PARI::CReadParamSet& getParameters() { return m_parameters; }
    std::int32_t getFirstStitch() const { return m_firstStitch; }
    void setFirstStitch(std::int32_t index) { m_firstStitch = index; }
    std::int32_t getLastStitch() const { return m_lastStitch; }
    void setLastStitch(std::int32_t index) { m_lastStitch = index; }

private:
    std::int32_t m_firstValue = 0;
    std::int32_t m_secondValue = 0;
    std::int32_t m_layerCode = 0;
    PARI::CReadParamSet m_parameters;
    std::int32_t m_firstStitch = 0;
    std::int32_t m_lastStitch = 0;
};

} // namespace EBYI
