#pragma once
// The common work of the pressure-controller strategies: computes the force the spring exerts on
// the fabric from the measured thickness and the stepper set-point, compares it with the required
// pressure and lets the variant's rule turn the deviation, as a distance, into a correction of the
// set-point. It regulates only while the main drive rests or the shaft is inside "FFY_Enable".
// Thread: the presser-foot pressure manager's (the window reports arrive there too). Held through
// counted handles.
#include "drives/PCS/CBasePCSStrategy.h"
#include "drives/PCSI/IPCSPressureController.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <cstdint>
#include <memory>

namespace TCSI {
class CObservableFloat;
}

namespace PCS {

class CBasePressureController : public PCSI::IPCSPressureController, public CBasePCSStrategy {
public:
    static constexpr const char* kWindowName = "FFY_Enable";

    class CBaseConfig : public CBasePCSConfig {
    public:
        explicit CBaseConfig(const CSharedGeneralConfig& shared) : m_shared(shared) {}

        const char* getName() const override { return "PCS_CBasePressureController_CBaseConfig"; }
        void serialize(SERI::ISerContext& context) override;

        const CSharedGeneralConfig& getShared() const { return m_shared; }
        // The largest correction a step (mm) of the PID rules.
        float getDefActuatorLimit() const { return m_defActuatorLimit; }
        float getControlFactor() const { return m_controlFactor; }
        float getMinPressureOffset() const { return m_minPressureOffset; }
        float getMinPressureFactor() const { return m_minPressureFactor; }

    private:
        const CSharedGeneralConfig& m_shared;
        float m_defActuatorLimit = 2.99F;
        float m_controlFactor = 1.0F;
        float m_minPressureOffset = 5.0F;
        float m_minPressureFactor = 0.6F;
    };

    // Follows whether the main shaft is inside "FFY_Enable". Receives on the thread that made it.
    class CWindowObserver : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        CWindowObserver();
        ~CWindowObserver() override;

        void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;
        bool isInWindow() const { return m_inWindow; }

    private:
        bool m_inWindow = false;
    };

    // The control rule of a variant.
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        // The correction (mm) for the deviation e (mm), elapsedUs after the previous regulated step.
        virtual float calculateCorrection(float e, std::int32_t elapsedUs) = 0;
        virtual void reset() = 0;
    };

    ~CBasePressureController() override;

    const char* getName() const override { return "CBasePressureController"; }
    // "SharedConfig", "BaseConfig", "Strategy".
    void serialize(SERI::ISerContext& context) override;

    // Also resets the rule and makes the window observer on the calling thread.
    void create(const SYMI::CConfirmationTokenPtr& token) override;
    bool readConfiguration() override { return CBasePCSStrategy::readConfiguration(); }
    // Also resets the rule.
    void initialise() override;
    // Needs a configured, created and initialised strategy (the assertion handler otherwise).
    bool calculate(const CInput& input, COutput& output) override;
    void traceState() override;

    const CBaseConfig& getBaseConfig() const { return m_baseConfig; }
    float getDeviationDistance() const { return m_deviationDistance; }
    float getDeviationPressure() const { return m_deviationPressure; }
    float getDistanceCorrection() const { return m_distanceCorrection; }
    float getPressureOnFabric() const { return m_pressureOnFabric; }
    float getPressureRequired() const { return m_pressureRequired; }
    const CWindowObserver* getWindowObserver() const { return m_windowObserver.get(); }

protected:
    // rule and ruleConfig: the variant's, owned by it and living as long as it.
    CBasePressureController(CBaseStrategy& rule, CBasePCSConfig& ruleConfig);

private:
    // The drive rests or the shaft is in the window, and the measurement does not hold.
    bool mayRegulate(const CInput& input) const;
    float regulate(const CInput& input);

    float m_deviationDistance = 0;
    float m_deviationPressure = 0;
    float m_distanceCorrection = 0;
    float m_pressureOnFabric = 0;
    float m_pressureRequired = 0;
    CBaseConfig m_baseConfig;
    std::unique_ptr<CWindowObserver> m_windowObserver;
    CBaseStrategy& m_strategy;
    CBasePCSConfig& m_strategyConfig;
    // Made at the first due trace.
    std::unique_ptr<TCSI::CObservableFloat> m_deviationDistanceObservable;
    std::unique_ptr<TCSI::CObservableFloat> m_deviationPressureObservable;
    std::unique_ptr<TCSI::CObservableFloat> m_distanceCorrectionObservable;
    std::unique_ptr<TCSI::CObservableFloat> m_pressureOnFabricObservable;
    std::unique_ptr<TCSI::CObservableFloat> m_pressureRequiredObservable;
};

} // namespace PCS
