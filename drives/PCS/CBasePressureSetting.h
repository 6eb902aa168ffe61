#pragma once
// The common work of the pressure-setting strategies: starts from the variant's pressure,
// corrects it by a table over the steady fabric thickness, lets the variant limit it and averages
// it over the last measurements. Pressures in whole mN.
// Thread: the presser-foot pressure manager's. Held through counted handles.
#include "drives/PCS/CBasePCSStrategy.h"
#include "drives/PCSI/IPCSPressureSetting.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace PCS {

class CBasePressureSetting : public CBasePCSStrategy, public PCSI::IPCSPressureSetting {
public:
    class CBaseConfig : public CBasePCSConfig {
    public:
        explicit CBaseConfig(const CSharedGeneralConfig& shared) : m_shared(shared) {}

        const char* getName() const override { return "PCS_CBasePressureSetting_CBaseConfig"; }
        void serialize(SERI::ISerContext& context) override;

        const CSharedGeneralConfig& getShared() const { return m_shared; }
        // The pressure the rule is reset to (mN).
        std::int32_t getPressureMin() const { return m_pressureMin; }
        std::int32_t getPressureMax() const { return m_pressureMax; }
        // How many of the latest pressures are averaged.
        std::int32_t getSmoothingCount() const { return m_smoothingCount; }

    private:
        const CSharedGeneralConfig& m_shared;
        std::int32_t m_pressureMin = 5000;
        std::int32_t m_pressureMax = 22000;
        std::int32_t m_smoothingCount = 1;
    };

    // The pressure correction over the fabric thickness: a list of points, interpolated in list
    // order.
    class CThicknessCorrection : public CBasePCSConfig, public SERI::IComplexTypeFactory {
    public:
        class CThicknToPressurePoint : public CBasePCSConfig {
        public:
            CThicknToPressurePoint() = default;
            CThicknToPressurePoint(float fabThickn, std::int32_t pressureCorr)
                : m_fabThickn(fabThickn), m_pressureCorr(pressureCorr)
            {
            }

            const char* getName() const override { return "PCS_CThickToPressurePoint"; }
            void serialize(SERI::ISerContext& context) override;

            float getFabThickn() const { return m_fabThickn; }
            std::int32_t getPressureCorr() const { return m_pressureCorr; }

        private:
            float m_fabThickn = 0;
            std::int32_t m_pressureCorr = 0;
        };

        CThicknessCorrection() = default;
        ~CThicknessCorrection() override;

        CThicknessCorrection(const CThicknessCorrection&) = delete;
        CThicknessCorrection& operator=(const CThicknessCorrection&) = delete;

        const char* getName() const override { return "PCS_CThicknessCorrection"; }
        void serialize(SERI::ISerContext& context) override;
        // Forgets the points, then reads.
        SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
        // IComplexTypeFactory: an empty point for every item read.
        std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

        // The correction (mN) at the thickness x (mm); 0 with fewer than two points.
        std::int32_t getCorrection(float x) const;
        // Takes the point.
        void addPoint(CThicknToPressurePoint* point) { m_points.push_back(point); }
        const std::vector<CThicknToPressurePoint*>& getPoints() const { return m_points; }

    private:
        void clear();

        std::vector<CThicknToPressurePoint*> m_points; // owned
    };

    // The pressure rule of a variant.
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        virtual void limit() = 0;
        // No variant uses the calculated thickness.
        virtual void applyThickness(float, std::int32_t) {}
        void addCorrection(std::int32_t correction) { m_pressure += correction; }
        std::int32_t getPressure() const { return m_pressure; }
        void reset() { m_pressure = m_config.getPressureMin(); }
        virtual void start() = 0;
        void setNominal(std::int32_t nominal) { m_nominal = nominal; }
        void setPressure(std::int32_t pressure) { m_pressure = pressure; }
        std::int32_t getNominal() const { return m_nominal; }
        explicit CBaseStrategy(const CBaseConfig& config) : m_config(config) {}

    protected:
        std::int32_t m_nominal = 0;
        std::int32_t m_pressure = 0;
        const CBaseConfig& m_config;
    };

    const char* getName() const override { return "CBasePressureSetting"; }
    // "SharedConfig", "BaseConfig", "ThicknessCorrection", "Strategy".
    void serialize(SERI::ISerContext& context) override;

    // Also resets the rule.
    void create(const SYMI::CConfirmationTokenPtr& token) override;
    bool readConfiguration() override { return CBasePCSStrategy::readConfiguration(); }
    // Also empties the smoothing and resets the rule.
    void initialise() override;
    bool calculate(const CInput& input, COutput& output) override;
    void traceState() override;

    const CBaseConfig& getBaseConfig() const { return m_baseConfig; }
    CThicknessCorrection& getThicknessCorrection() { return m_thicknessCorrection; }

protected:
    // rule and ruleConfig: the variant's, owned by it and living as long as it. The rule is made
    // with getBaseConfig(), which exists before the variant's own members.
    CBasePressureSetting(CBaseStrategy& rule, CBasePCSConfig& ruleConfig);

    // "SmoothingCount" must be at least 1: the average divides by the entries kept.
    bool hasUsableValues() override;

private:
    CBaseConfig m_baseConfig;
    std::deque<std::int32_t> m_smoothingBuffer;
    CThicknessCorrection m_thicknessCorrection;
    CBaseStrategy& m_strategy;
    CBasePCSConfig& m_strategyConfig;
};

} // namespace PCS
