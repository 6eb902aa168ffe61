#pragma once
// The common work of the fabric-thickness strategies: takes the presser-foot heights measured in
// the feed-dog-down and feed-dog-up windows of the main shaft, measures from pairs of them how far
// the fabric gives way (its elasticity), and lets the variant's rule turn each height into a
// calculated and a steady thickness.
// Thread: the presser-foot pressure manager's. Held through counted handles.
#include "drives/PCS/CBasePCSStrategy.h"
#include "drives/PCS/CFeedDogWindow.h"
#include "drives/PCSI/IPCSFabricThickness.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace PCS {

class CBaseFabricThickness : public CBasePCSStrategy, public PCSI::IPCSFabricThickness {
public:
    class CBaseConfig : public CBasePCSConfig {
    public:
        explicit CBaseConfig(const CSharedGeneralConfig& shared) : m_shared(shared) {}

        const char* getName() const override { return "PCS_CBaseFabricThickness_CBaseConfig"; }
        void serialize(SERI::ISerContext& context) override;

        const CSharedGeneralConfig& getShared() const { return m_shared; }
        float getDefaultElasticity() const { return m_defaultElasticity; }
        std::int32_t getElastAverageCount() const { return m_elastAverageCount; }
        std::int32_t getElastAverageCountMinimal() const { return m_elastAverageCountMinimal; }
        // Hands the window angles and delays to the classifier.
        void applyTo(CFeedDogWindow& window) const;

    private:
        const CSharedGeneralConfig& m_shared;
        float m_defaultElasticity = 0.0F;
        std::int32_t m_elastAverageCount = 5;
        std::int32_t m_elastAverageCountMinimal = 5;
        float m_feeddogAngleDownBegin = 275.0F;
        float m_feeddogAngleDownEnd = 90.0F;
        float m_feeddogAngleUpBegin = 140.0F;
        float m_feeddogAngleUpEnd = 220.0F;
        float m_feedogTimeDownUnsteady = 15.0F;
        float m_feedoTimegUpUnsteady = 6.0F;
    };

    // The elasticity of the fabric from pairs of down and up heights (mm).
    class CFabElastCurrentMsrm {
    public:
        struct CSample {
            float downHeight;
            float upHeight;
            float lift;
        };

        explicit CFabElastCurrentMsrm(const CBaseConfig& config) : m_config(config) {}

        // Drops the pending heights and the samples and sets the lift limits from the encoder
        // resolution and the feed-dog lift.
        void reset();
        // A down height replaces the pending one; only the first up height of a pair counts. A
        // complete pair whose lift lies strictly within the limits becomes a sample; the pair is
        // dropped either way. Then the elasticity is updated.
        void addHeight(float distance, bool up);
        // The feed-dog lift that the fabric lets through (mm).
        float getExpectedLift() const;
        // The spread of the lifts as a distance (mm).
        float getDeviationBand() const;

        float getMean() const { return m_mean; }
        float getElasticity() const { return m_elasticity; }
        float getRelativeDeviation() const { return m_relativeDeviation; }
        const std::deque<CSample>& getSamples() const { return m_samples; }
        void traceState() const;

    private:
        void updateElasticity();

        const CBaseConfig& m_config;
        float m_mean = 0;
        float m_elasticity = 0;
        float m_relativeDeviation = 0;
        float m_upperLimit = 99.9F;
        float m_lowerLimit = 99.9F; // no sample before reset
        bool m_downValid = false;
        float m_downHeight = 0;
        bool m_upValid = false;
        float m_upHeight = 0;
        std::deque<CSample> m_samples;
        float m_deviation = 0;
    };

    // The thickness rule of a variant.
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        virtual void onFeedDogDown(std::int32_t speed, float distance, bool forceDown) = 0;
        virtual void onFeedDogUp(std::int32_t speed, float distance, const CFabElastCurrentMsrm& measurement) = 0;

        float getCalculated() const { return m_calculated; }
        float getSteady() const { return m_steady; }
        bool isUpdated() const { return m_updated; }
        void setUpdated(bool updated) { m_updated = updated; }

    protected:
        float m_calculated = 0;
        float m_steady = 0;
        bool m_updated = false;
    };

    const char* getName() const override { return "CBaseFabricThickness"; }
    // "SharedConfig", "BaseConfig" (after which the window ends follow it), "Strategy".
    void serialize(SERI::ISerContext& context) override;

    void create(const SYMI::CConfirmationTokenPtr& token) override { CBasePCSStrategy::create(token); }
    bool readConfiguration() override { return CBasePCSStrategy::readConfiguration(); }
    // Also empties the elasticity measurement.
    void initialise() override;
    bool calculate(const CInput& input, COutput& output) override;
    // This family traces from calculate.
    void traceState() override {}

    const CBaseConfig& getBaseConfig() const { return m_baseConfig; }
    const CFabElastCurrentMsrm& getMeasurement() const { return m_measurement; }
    const CFeedDogWindow& getFeedDogWindow() const { return m_feedDogWindow; }

protected:
    // rule and ruleConfig: the variant's, owned by it and living as long as it.
    CBaseFabricThickness(CBaseStrategy& rule, CBasePCSConfig& ruleConfig);

    // "ElastAverageCountMinimal" must be at least 2 (the deviation divides by n - 1) and
    // "ElastAverageCount" at least that.
    bool hasUsableValues() override;

private:
    CBaseConfig m_baseConfig;
    CFabElastCurrentMsrm m_measurement;
    CFeedDogWindow m_feedDogWindow;
    CBaseStrategy& m_strategy;
    CBasePCSConfig& m_strategyConfig;
};

} // namespace PCS
