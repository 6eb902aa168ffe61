// The registry of strategy sets: the nine strategies of the start-up in three complete sets, a
// second registration that replaces the first, the order of the life-cycle steps and the stop of
// the loading at the first failure, the values refused, and the periodic trace's pacing.
#include "drives/PCS/PcsTrace.h"
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PCS::CPCSStrategyRegistry;

// A fabric-thickness strategy that says when it is deleted.
class ProbeThickness : public PCS::CPCSFabricThicknessStratConstant {
public:
    explicit ProbeThickness(bool& deleted) : m_deleted(deleted) {}
    ~ProbeThickness() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// A strategy of any family that logs its life-cycle steps; its load fails when told so.
template <class Family>
class Probe : public Family {
public:
    Probe(std::vector<std::string>& log, std::string name, bool loads = true)
        : m_log(log), m_name(std::move(name)), m_loads(loads)
    {
    }
    void create(const SYMI::CConfirmationTokenPtr&) override { m_log.push_back(m_name + " create"); }
    bool readConfiguration() override
    {
        m_log.push_back(m_name + " read");
        return m_loads;
    }
    void initialise() override { m_log.push_back(m_name + " initialise"); }
    bool calculate(const typename Family::CInput&, typename Family::COutput&) override { return true; }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
    bool m_loads;
};

class StrategyRegistry : public pcstest::Strategies {};

TEST_F(StrategyRegistry, StartUpRegistersThreeCompleteSetsUnderTheirNames)
{
    onPressure([] {
        PCS::registerPressureStrategies();
        CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
        for (const char* variant : pcstest::kVariants) {
            SCOPED_TRACE(variant);
            const CPCSStrategyRegistry::SetPtr set = registry.findSet(variant);
            ASSERT_FALSE(set.isNull());
            EXPECT_TRUE(set->isComplete());
            EXPECT_EQ(set->getName(), variant);
            // Held by the set alone, besides the handle just taken.
            EXPECT_EQ(set->getFabricThickness()->getRefCount(), 1);
            EXPECT_EQ(dynamic_cast<PCS::CBasePCSStrategy*>(set->getPressureController().get())->getStrategyName(),
                      variant);
        }
        EXPECT_TRUE(registry.findSet("Unknown").isNull());
    });
}

TEST_F(StrategyRegistry, ASecondRegistrationReplacesTheFirstWhichGoesWithItsLastHandle)
{
    bool firstDeleted = false;
    bool secondDeleted = false;
    onPressure([&] {
        CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
        MMU::CRcPtr<PCSI::IPCSFabricThickness> first(new ProbeThickness(firstDeleted));
        registry.registerFabricThickness("Constant", first);
        registry.registerFabricThickness("Constant", new ProbeThickness(secondDeleted));
        EXPECT_FALSE(firstDeleted) << "a handle still holds it";
        EXPECT_NE(registry.findSet("Constant")->getFabricThickness().get(), first.get());
        first = MMU::CRcPtr<PCSI::IPCSFabricThickness>();
        EXPECT_TRUE(firstDeleted);
        EXPECT_FALSE(secondDeleted);
        registry.clear();
        EXPECT_TRUE(secondDeleted);
    });
}

TEST_F(StrategyRegistry, WorksThroughTheSetsInNameOrderAndStopsReadingAtTheFirstFailure)
{
    std::vector<std::string> log;
    onPressure([&] {
        CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
        // Registered out of order, and "Beta" without a pressure setting.
        registry.registerPressureController("Beta", new Probe<PCSI::IPCSPressureController>(log, "Beta.controller"));
        registry.registerFabricThickness("Beta", new Probe<PCSI::IPCSFabricThickness>(log, "Beta.thickness"));
        registry.registerPressureSetting("Alpha", new Probe<PCSI::IPCSPressureSetting>(log, "Alpha.setting"));
        registry.registerFabricThickness("Alpha", new Probe<PCSI::IPCSFabricThickness>(log, "Alpha.thickness"));
        registry.registerPressureController("Alpha", new Probe<PCSI::IPCSPressureController>(log, "Alpha.controller"));
        EXPECT_TRUE(registry.readConfigurationAll());
        registry.createAll(SYMI::CConfirmationTokenPtr());
        registry.initialiseAll();
    });
    const std::vector<std::string> order = {"Alpha.thickness", "Alpha.setting", "Alpha.controller", "Beta.thickness",
                                            "Beta.controller"};
    ASSERT_EQ(log.size(), 3 * order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(log[i], order[i] + " read");
        EXPECT_EQ(log[order.size() + i], order[i] + " create");
        EXPECT_EQ(log[2 * order.size() + i], order[i] + " initialise");
    }

    log.clear();
    onPressure([&] {
        CPCSStrategyRegistry& registry = CPCSStrategyRegistry::getInstance();
        registry.registerFabricThickness("Alpha", new Probe<PCSI::IPCSFabricThickness>(log, "Alpha.thickness", false));
        EXPECT_FALSE(registry.readConfigurationAll());
    });
    EXPECT_EQ(log, std::vector<std::string>{"Alpha.thickness read"}) << "no strategy of any set is read after it";
}

TEST_F(StrategyRegistry, RefusesValuesThatTheStatisticsCannotUse)
{
    struct Case {
        const char* what;
        bool thickness;
        std::string body;
        bool usable;
    };
    const char* thickness = "PCS_CPCSFabricThicknessStratConstant";
    const char* setting = "PCS_CPCSPressureSettingStratConstant";
    const Case cases[] = {
        {"ElastAverageCountMinimal 1", true, pcstest::thicknessBody(thickness, {5, 1, 0}), false},
        {"ElastAverageCountMinimal 2", true, pcstest::thicknessBody(thickness, {5, 2, 0}), true},
        {"SmoothingCount 0", false, pcstest::settingBody(setting, {0, {}}), false},
        {"SmoothingCount -3", false, pcstest::settingBody(setting, {-3, {}}), false},
        {"SmoothingCount 1", false, pcstest::settingBody(setting, {1, {}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        bool usable = false;
        bool configured = false;
        onPressure([&] {
            MMU::CRcPtr<PCSI::IPCS> held;
            PCS::CBasePCSStrategy* strategy = nullptr;
            if (c.thickness) {
                auto* made = new PCS::CPCSFabricThicknessStratConstant();
                held = made;
                strategy = made;
            } else {
                auto* made = new PCS::CPCSPressureSettingStratConstant();
                held = made;
                strategy = made;
            }
            ASSERT_TRUE(cmditest::readScriptForm(*strategy, pcstest::stored(strategy->getName(), c.body)));
            usable = strategy->checkConfiguration();
            configured = strategy->getStatusFlags().configured;
        });
        EXPECT_EQ(usable, c.usable);
        EXPECT_EQ(configured, c.usable);
        EXPECT_EQ(capture.text().find("PCS/Error") != std::string::npos, !c.usable) << capture.text();
    }
}

TEST_F(StrategyRegistry, TracesTheFirstCalculationAndThenEveryPeriodth)
{
    for (const std::int32_t period : {3, 0}) {
        SCOPED_TRACE(period);
        MMU::CRcPtr<PCS::CPCSFabricThicknessStratConstant> strategy(new PCS::CPCSFabricThicknessStratConstant());
        ASSERT_TRUE(prepare(*strategy, pcstest::thicknessBody(strategy->getName(), {5, 5, period})));
        PCS::g_trace.setLevel(TCSI::kTraceInfo);
        std::vector<int> traced;
        for (int step = 1; step <= 7; ++step) {
            kvdtest::TraceCapture capture(kvdtest::TraceController::console);
            onPressure([&] {
                PCSI::IPCSFabricThickness::COutput output;
                strategy->calculate(pcstest::measurement(1.0F, 0, 30.0F), output);
            });
            if (capture.text().find("CBaseFabricThickness(Constant)") != std::string::npos) {
                traced.push_back(step);
            }
        }
        PCS::g_trace.resetLevel();
        EXPECT_EQ(traced, period > 0 ? std::vector<int>({1, 4, 7}) : std::vector<int>());
        onPressure([&] { strategy = MMU::CRcPtr<PCS::CPCSFabricThicknessStratConstant>(); });
    }
}

} // namespace
