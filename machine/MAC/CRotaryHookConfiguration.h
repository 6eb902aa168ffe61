#pragma once
// The stored choice of the rotary hook ("MAC_RotaryHookConfiguration"): the level the machine
// controller writes to the digital output "doRotaryHookSelect" at every start. Thread: the machine
// controller's. Made for the read-configuration step by the machine-controller manager.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>

namespace PLAI {
class IPersistenceMGR;
}
namespace IOPI {
class IIOPointMGR;
}

namespace MAC {

class CRotaryHookConfiguration : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "MAC_RotaryHookConfiguration";
    static constexpr const char* kOutputName = "doRotaryHookSelect";

    const char* getName() const override { return kClassName; }
    // "RotaryHookSelect": boolean.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // Loads the stored choice (none stored keeps false) and writes it to the output when the
    // registry has one. Without a persistence manager nothing happens.
    void readAndApply(PLAI::IPersistenceMGR* persistence, IOPI::IIOPointMGR* points);

    bool getRotaryHookSelect() const { return m_rotaryHookSelect; }

private:
    std::uint16_t m_objectId = 1;
    bool m_rotaryHookSelect = false;
};

} // namespace MAC
