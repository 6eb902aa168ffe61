#pragma once
// The nine pressure-control strategies, three variants ("Constant", "Regulation", "Floating") of
// each family. A variant adds its thickness, pressure or control rule and the configuration of
// that rule ("Strategy") to its family's common work; each is its own configuration object,
// stored under its type name. The variants of a family are declared together: they differ only
// in their rules.
// Thread: the presser-foot pressure manager's. Held through counted handles by the registry.
#include "drives/PCS/CBaseFabricThickness.h"
#include "drives/PCS/CBasePressureController.h"
#include "drives/PCS/CBasePressureSetting.h"

#include <cstdint>
#include <string>

namespace PCS {

// --- fabric thickness ---------------------------------------------------------------------------

// The configuration of a thickness rule: no attributes of its own.
class CEmptyStrategyConfig : public CBasePCSConfig {
public:
    explicit CEmptyStrategyConfig(const char* typeName) : m_typeName(typeName) {}
    const char* getName() const override { return m_typeName; }
    void serialize(SERI::ISerContext&) override {}

private:
    const char* m_typeName;
};

// Down: Calculated follows the height only at standstill (≤ 10 rpm) or when forced, Steady always.
// Up: Calculated becomes the mean of itself and the height.
class CPCSFabricThicknessStratFloating : public CBaseFabricThickness {
public:
    CPCSFabricThicknessStratFloating();
    const char* getName() const override { return "PCS_CPCSFabricThicknessStratFloating"; }
    std::string getStrategyName() const override { return "Floating"; }

private:
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onFeedDogDown(std::int32_t speed, float distance, bool forceDown) override;
        void onFeedDogUp(std::int32_t speed, float distance, const CFabElastCurrentMsrm& measurement) override;
    };
    CEmptyStrategyConfig m_config{"PCS_CPCSFabricThicknessStratFloating_CStrategyConfig"};
    CStrategyImpl m_impl;
};

// Down: both values become the height. Up: Calculated is Steady plus the part of the lift beyond
// the lift the fabric lets through, outside the band of its spread.
class CPCSFabricThicknessStratRegulation : public CBaseFabricThickness {
public:
    CPCSFabricThicknessStratRegulation();
    const char* getName() const override { return "PCS_CPCSFabricThicknessStratRegulation"; }
    std::string getStrategyName() const override { return "Regulation"; }

private:
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onFeedDogDown(std::int32_t speed, float distance, bool forceDown) override;
        void onFeedDogUp(std::int32_t speed, float distance, const CFabElastCurrentMsrm& measurement) override;
    };
    CEmptyStrategyConfig m_config{"PCS_CPCSFabricThicknessStratRegulation_CStrategyConfig"};
    CStrategyImpl m_impl;
};

// Calculated is always 0; Steady follows the down heights.
class CPCSFabricThicknessStratConstant : public CBaseFabricThickness {
public:
    CPCSFabricThicknessStratConstant();
    const char* getName() const override { return "PCS_CPCSFabricThicknessStratConstant"; }
    std::string getStrategyName() const override { return "Constant"; }

private:
    class CStrategyImpl : public CBaseStrategy {
    public:
        void onFeedDogDown(std::int32_t speed, float distance, bool forceDown) override;
        void onFeedDogUp(std::int32_t speed, float distance, const CFabElastCurrentMsrm& measurement) override;
    };
    CEmptyStrategyConfig m_config{"PCS_CPCSFabricThicknessStratConstant_CStrategyConfig"};
    CStrategyImpl m_impl;
};

// --- pressure setting ---------------------------------------------------------------------------

// Starts from the nominal pressure; raised to the spring's minimum and limited to "PressureMax".
// Its two speed keys are kept but not used.
class CPCSPressureSettingStratRegulation : public CBasePressureSetting {
public:
    CPCSPressureSettingStratRegulation();
    const char* getName() const override { return "PCS_CPCSPressureSettingStratRegulation"; }
    std::string getStrategyName() const override { return "Regulation"; }

private:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getName() const override { return "PCS_CPCSPressureSettingStratRegulation_CStrategyConfig"; }
        void serialize(SERI::ISerContext& context) override;

    private:
        float m_speedCorrFactor = 0.006F;
        float m_speedCorrMinSpeedr = 500.0F;
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        using CBaseStrategy::CBaseStrategy;
        void limit() override;
        void start() override { m_pressure = m_nominal; }
    };
    CStrategyConfig m_config;
    CStrategyImpl m_impl;
};

// Starts from the spring's minimum plus a few encoder steps of spring; the nominal pressure and
// the maximum are not used.
class CPCSPressureSettingStratFloating : public CBasePressureSetting {
public:
    CPCSPressureSettingStratFloating();
    const char* getName() const override { return "PCS_CPCSPressureSettingStratFloating"; }
    std::string getStrategyName() const override { return "Floating"; }

private:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getName() const override { return "PCS_CPCSPressureSettingStratFloating_CStrategyConfig"; }
        void serialize(SERI::ISerContext& context) override;
        // In encoder steps.
        float getAdditionalPressureOffset() const { return m_additionalPressureOffset; }

    private:
        float m_additionalPressureOffset = 2.0F;
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        CStrategyImpl(const CBaseConfig& config, const CStrategyConfig& own) : CBaseStrategy(config), m_own(own) {}
        void limit() override {}
        void start() override;

    private:
        const CStrategyConfig& m_own;
    };
    CStrategyConfig m_config;
    CStrategyImpl m_impl;
};

// Starts from the nominal pressure, limited to "PressureMax".
class CPCSPressureSettingStratConstant : public CBasePressureSetting {
public:
    CPCSPressureSettingStratConstant();
    const char* getName() const override { return "PCS_CPCSPressureSettingStratConstant"; }
    std::string getStrategyName() const override { return "Constant"; }

private:
    class CStrategyImpl : public CBaseStrategy {
    public:
        using CBaseStrategy::CBaseStrategy;
        void limit() override;
        void start() override { m_pressure = m_nominal; }
    };
    CEmptyStrategyConfig m_config{"PCS_CPCSPressureSettingStratConstant_CStrategyConfig"};
    CStrategyImpl m_impl;
};

// --- pressure controller ------------------------------------------------------------------------

// The configuration of the PID rule of Floating and Regulation.
class CPidStrategyConfig : public CBasePCSConfig {
public:
    struct Values {
        float deadZone;
        float antiWindUpLevel;
        float p;
        float d;
        float i;
    };
    CPidStrategyConfig(const char* typeName, const Values& defaults) : m_typeName(typeName), m_values(defaults) {}
    const char* getName() const override { return m_typeName; }
    void serialize(SERI::ISerContext& context) override;
    const Values& getValues() const { return m_values; }

private:
    const char* m_typeName;
    Values m_values;
};

// The PID rule with anti-windup, actuator limit and dead zone. innerThreshold: the integral also
// stops for deviations within it (0 for none).
class CPidRule : public CBasePressureController::CBaseStrategy {
public:
    CPidRule(const CBasePressureController::CBaseConfig& base, const CPidStrategyConfig& config, float innerThreshold)
        : m_base(base), m_config(config), m_innerThreshold(innerThreshold)
    {
    }
    float calculateCorrection(float e, std::int32_t elapsedUs) override;
    void reset() override;
    float getIntegral() const { return m_integral; }

private:
    static constexpr float kNoDeviation = 10000.0F;

    const CBasePressureController::CBaseConfig& m_base;
    const CPidStrategyConfig& m_config;
    float m_innerThreshold;
    float m_integral = 0;
    float m_lastDeviation = kNoDeviation;
};

class CPCSPressureControllerStratFloating : public CBasePressureController {
public:
    CPCSPressureControllerStratFloating();
    const char* getName() const override { return "PCS_CPCSPressureControllerStratFloating"; }
    std::string getStrategyName() const override { return "Floating"; }

private:
    CPidStrategyConfig m_config;
    CPidRule m_impl;
};

// Its integral also rests for deviations within 0.099 mm.
class CPCSPressureControllerStratRegulation : public CBasePressureController {
public:
    static constexpr float kInnerThreshold = 0.099F;

    CPCSPressureControllerStratRegulation();
    const char* getName() const override { return "PCS_CPCSPressureControllerStratRegulation"; }
    std::string getStrategyName() const override { return "Regulation"; }

private:
    CPidStrategyConfig m_config;
    CPidRule m_impl;
};

// A proportional rule with dead zone and no limit.
class CPCSPressureControllerStratConstant : public CBasePressureController {
public:
    CPCSPressureControllerStratConstant();
    const char* getName() const override { return "PCS_CPCSPressureControllerStratConstant"; }
    std::string getStrategyName() const override { return "Constant"; }

private:
    class CStrategyConfig : public CBasePCSConfig {
    public:
        const char* getName() const override { return "PCS_CPCSPressureControllerStratConstant_CStrategyConfig"; }
        void serialize(SERI::ISerContext& context) override;
        float getDeadZone() const { return m_deadZone; }
        float getP() const { return m_p; }

    private:
        float m_deadZone = 0.099F;
        float m_p = 0.1F;
    };
    class CStrategyImpl : public CBaseStrategy {
    public:
        explicit CStrategyImpl(const CStrategyConfig& config) : m_config(config) {}
        float calculateCorrection(float e, std::int32_t elapsedUs) override;
        void reset() override {}

    private:
        const CStrategyConfig& m_config;
    };
    CStrategyConfig m_config;
    CStrategyImpl m_impl;
};

// Creates the nine strategies and registers each in the registry under its variant name:
// controllers, settings, thicknesses. Called once by the start-up, before the threads start.
void registerPressureStrategies();

} // namespace PCS
