#pragma once
// One parameter: its id and a value in each of the three layers (default, user, temporary).
// This is the part the lower subsystems read; the parameters package adds limits, names and
// change handling. Shared through MMU::CRcPtr<const CParameter> (parameter sets hand out the
// same object to every reader); its values are set before it is shared.
#include "framework/MMU/CRefCounted.h"
#include "parameters/PARI/CVariant.h"

#include <array>
#include <cstdint>

namespace PARI {

class CParameter : public MMU::CRefCounted {
public:
    enum ELayer : std::int32_t {
        eDefaultLayer = 0,
        eUserLayer = 1,
        eTemporaryLayer = 2,
    };
    static constexpr std::int32_t kLayerCount = 3;
    // The ids of the instance-count table: 0 to kMaxId inclusive.
    static constexpr std::int32_t kMaxId = 615;

    explicit CParameter(std::int16_t id);

    CParameter(const CParameter&) = delete;
    CParameter& operator=(const CParameter&) = delete;

    std::int16_t getId() const { return m_id; }

    // An empty variant clears the layer. A layer outside 0 to 2 is a programming error.
    void setValue(std::int32_t layer, const CVariant& value);
    // The layer's value; with fall-through the value of the nearest lower layer that holds one
    // (an empty variant when none does).
    CVariant getValue(std::int32_t layer, bool fallThrough) const;
    // True when the layer holds no value (with fall-through: neither it nor any lower layer).
    bool isNull(std::int32_t layer, bool fallThrough) const;

    // The number of parameter objects of that id alive now. An id outside 0 to kMaxId is a
    // programming error (assertion).
    static std::int32_t getInstanceCount(std::int32_t id);

protected:
    ~CParameter() override;

private:
    std::int16_t m_id;
    std::array<CVariant, kLayerCount> m_layers;
};

} // namespace PARI
