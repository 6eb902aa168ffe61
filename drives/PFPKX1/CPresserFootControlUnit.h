#pragma once
// Computes the presser-foot height set-point of each control step: runs the fabric thickness,
// pressure setting and pressure controller of the selected strategy set over the measurement, or
// holds a fixed height. It owns parameter 160, the presser-foot pressure in percent of the
// configured range (change requests are clamped and announced), selects the set from the
// control-type parameters when enabled, and can log each step to "LogCPresserFootControlUnit.xls".
// Thread: the presser-foot pressure manager's. Owned by the pressure statechart.
#include "drives/PCS/CPCSStrategyRegistry.h"
#include "drives/PCSI/IPCSPressureController.h"
#include "drives/PFPKX1/CPressureChanged.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "messaging/MSGI/CMsgValue.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace PFPKX1 {

class CPresserFootControlUnit : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                                public SERI::IComplexType,
                                public MSGI::CMsgValue::CMsgValueReceiver {
public:
    static constexpr const char* kClassName = "PFP_CPresserFootControlUnit";
    static constexpr const char* kLogFile = "LogCPresserFootControlUnit.xls";
    static constexpr const char* kDefaultSetName = "Constant";
    static constexpr std::uint16_t kPressureParameter = 160;    // KVD_PRESSER_FOOT_PRESSURE
    static constexpr std::uint16_t kUpperBoundParameter = 283;  // SRC_CALIBRATION_PFP_UPPER_BOUND
    static constexpr std::uint16_t kUpperFeedParameter = 325;   // KVD_UPPER_FEED_IS_ACTIVATED
    static constexpr std::uint16_t kControlTypeParameter = 356; // KVD_PRESSER_FOOT_PRESSURE_CONTROL_TYPE
    static constexpr std::int32_t kPressureMinPercent = -25;
    static constexpr std::int32_t kPressureMaxPercent = 100;

    CPresserFootControlUnit();
    ~CPresserFootControlUnit() override;

    // Creates and initialises every strategy and subscribes to the parameters; the token goes
    // when it returns.
    virtual void doInitialize(SYMI::CConfirmationTokenPtr token);
    // Loads the control unit and then every strategy (both in any case), then looks up the sets;
    // false when either load fails.
    virtual bool readConfiguration();
    // Looks up the sets in the registry; the selected one is "Constant".
    void findSets();
    // The new height (mm) for the measurement; true when one was computed. The selected set must
    // be complete (the assertion handler otherwise).
    bool compute(const PCSI::IPCSFabricThickness::CInput& record, float& newHeight);
    // The pressure in percent of the range, raised by the upper feed's offset while it is active.
    void setPressure(std::int32_t percent);

    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgValue(MSGI::CMsgValue* message) override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    const PCS::CPCSStrategyRegistry::SetPtr& getSelectedSet() const { return m_selectedSet; }
    bool isFixedHeight() const { return m_fixedHeight; }
    const CPressureChanged& getPressureSettings() const { return m_pressureSettings; }

private:
    // The control type t selects a set or the fixed height; other values change nothing more.
    void applyControlType(std::int32_t type);
    void onControlType(std::int32_t type);
    void onUpperBound(std::int32_t bound);
    void logStep(const PCSI::IPCSFabricThickness::CInput& record, float newHeight);

    std::uint16_t m_objectId = 1;
    PCSI::IPCSPressureController::CInput m_controllerInput;
    PCSI::IPCSPressureSetting::CInput m_settingInput;
    PCSI::IPCSPressureController::COutput m_controllerOutput;
    PCSI::IPCSPressureSetting::COutput m_settingOutput;
    PCSI::IPCSFabricThickness::COutput m_thicknessOutput;
    std::string m_setName = kDefaultSetName;
    bool m_enable = false;
    bool m_logging = false;
    double m_newEbyFootPositionMm = 0.0;
    PCS::CPCSStrategyRegistry::SetPtr m_constantSet;
    PCS::CPCSStrategyRegistry::SetPtr m_selectedSet;
    PCS::CPCSStrategyRegistry::SetPtr m_defaultSet;
    PCS::CPCSStrategyRegistry::SetPtr m_floatingSet;
    PCS::CPCSStrategyRegistry::SetPtr m_regulationSet;
    std::int32_t m_upperFeedPressureOffset = 0;
    bool m_fixedHeight = false;
    CPressureChanged m_pressureSettings;
};

} // namespace PFPKX1
