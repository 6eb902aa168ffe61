#pragma once
// One fabric-thickness range of the needle position X and the main-shaft window its moves wait
// for: while the presser foot measures a thickness in the range, the handler's shared main-shaft
// trigger uses this item's window. Read from the handler's configuration
// ("StepperCmdTriggerThickness"). Thread: the needle position X's. Owned by the handler.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace UHD {
class CStepperCmdTriggerUMSRestricted;
}

namespace NPXZB2 {

class CStepperCmdTriggerThickness : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CStepperCmdTriggerThickness";
    // Enters the class with the global factory; the start-up calls it once.
    static void registerClass();

    CStepperCmdTriggerThickness() = default;

    const char* getName() const override { return kClassName; }
    // "UMSWindow", "FabricThicknessMin", "FabricThicknessMax".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    float getFabricThicknessMin() const { return m_fabricThicknessMin; }
    float getFabricThicknessMax() const { return m_fabricThicknessMax; }
    const std::string& getUMSWindow() const { return m_umsWindow; }
    // The handler's trigger, shared by every item (borrowed).
    void setUmsTrigger(UHD::CStepperCmdTriggerUMSRestricted* trigger) { m_umsTrigger = trigger; }
    // Switches the shared trigger to this item's window; nothing before setUmsTrigger.
    void activate();

private:
    float m_fabricThicknessMax = 0;
    float m_fabricThicknessMin = 0;
    std::string m_umsWindow;
    std::uint16_t m_objectId = 1;
    UHD::CStepperCmdTriggerUMSRestricted* m_umsTrigger = nullptr;
};

} // namespace NPXZB2
