#pragma once
// The fabric feed's table between relative stepper steps and the millimetres of feed they give,
// an optional configuration object ("CFFYStepperAdjustment", object 1): without it no step value
// converts back to millimetres. Thread: the fabric feed Y's. Owned by the fabric feed Y handler.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace PDU {
class CStepTable;
}

namespace FFYZB2 {

class CFFYStepperAdjustment : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CFFYStepperAdjustment";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    CFFYStepperAdjustment();
    ~CFFYStepperAdjustment() override;

    const char* getName() const override { return kClassName; }
    // "FFYStepperAdjustmentTable": a PDU::CStepTable.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // Loads the table through the persistence manager when it knows the class, and prepares its
    // lookups. Not finding the class is no error: the table stays unloaded.
    void load();
    // Prepares a table that has been read; false when it has no usable row.
    bool prepare();
    bool isLoaded() const { return m_loaded; }

    // The row whose step is nearest to steps: steps and millimetres become the row's. False,
    // both unchanged, while not loaded.
    bool stepsToMm(std::int32_t& steps, double& mm) const;
    // The same by millimetres.
    bool mmToSteps(double& mm, std::int32_t& steps) const;

private:
    std::unique_ptr<PDU::CStepTable> m_table;
    std::uint16_t m_objectId = 1;
    bool m_loaded = false;
};

} // namespace FFYZB2
