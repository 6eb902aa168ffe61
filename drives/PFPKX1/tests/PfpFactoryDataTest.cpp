// The presser foot's factory configuration: each object of the pressure control reads from its
// file in the data set, every key present, with the values the machine starts with.
#include "drives/PCS/PressureStrategies.h"
#include "drives/PCS/tests/PcsTestSupport.h"
#include "drives/PFPKX1/CPresserFootPressure.h"
#include "drives/PFPKX1/CPresserFootControlUnit.h"
#include "drives/PFPKX1/CPresserFootMeasure.h"
#include "io/IOPI/tests/StepperRampTestSupport.h"
#include "io/IOPMgr/CIOPointMGR.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string factoryFile(const std::string& folder, const std::string& className)
{
    return kvdtest::factoryFileText("V/Config/Machine/" + folder + "/" + className + "1.xml");
}

class PfpFactoryData : public pcstest::Strategies {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down first, so the IO point
        // manager is still there while the base is dismantled.
        pcstest::Strategies::SetUp();
        ramptest::registerStrategyClasses();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    }
    void TearDown() override
    {
        pcstest::Strategies::TearDown();
        IOPI::IIOPointMGR::deleteInstance();
    }
};

TEST_F(PfpFactoryData, EveryStrategyReadsItsFileAndChecks)
{
    onPressure([] {
        PCS::registerPressureStrategies();
        PCS::CPCSStrategyRegistry& registry = PCS::CPCSStrategyRegistry::getInstance();
        for (const char* variant : pcstest::kVariants) {
            const PCS::CPCSStrategyRegistry::SetPtr set = registry.findSet(variant);
            // The set hands out interfaces, and the casts reach the common base, which has the
            // name, the check and the shared configuration.
            PCS::CBasePCSStrategy* strategies[] = {
                dynamic_cast<PCS::CBasePCSStrategy*>(set->getFabricThickness().get()),
                dynamic_cast<PCS::CBasePCSStrategy*>(set->getPressureSetting().get()),
                dynamic_cast<PCS::CBasePCSStrategy*>(set->getPressureController().get())};
            for (PCS::CBasePCSStrategy* strategy : strategies) {
                SCOPED_TRACE(strategy->getName());
                const std::string text = factoryFile("PCS", strategy->getName());
                // A failed ASSERT leaves only this lambda. The remaining strategies and variants
                // are then not looked at, and the trace names the strategy that stopped the run.
                ASSERT_FALSE(text.empty());
                ASSERT_TRUE(cmditest::readScriptForm(*strategy, text));
                EXPECT_TRUE(strategy->checkConfiguration());
                EXPECT_FLOAT_EQ(strategy->getSharedConfig().getFeedDogHub(), 1.05F);
            }
            auto* setting = dynamic_cast<PCS::CBasePressureSetting*>(set->getPressureSetting().get());
            EXPECT_GE(setting->getThicknessCorrection().getPoints().size(), 2U);
            EXPECT_EQ(setting->getThicknessCorrection().getCorrection(3.5F), 2000);
        }
    });
}

TEST_F(PfpFactoryData, ThePressureControlsPartsReadTheirFiles)
{
    onPressure([&] {
        // The statechart lives inside the lambda, so it is made, used and destroyed in one go on
        // the pressure thread.
        PFPKX1::CPresserFootPressure pressureChart(pressure);
        ASSERT_TRUE(cmditest::readScriptForm(pressureChart, factoryFile("PFP", "PFPKX1_CPresserFootPressure")));
        EXPECT_TRUE(pressureChart.checkConfiguration());
        // The range runs downwards: its end is the lower limit and its begin the upper one. Both
        // limits belong to it, so -896 is inside, while 1 lies above the begin.
        EXPECT_TRUE(pressureChart.inRange(-896));
        EXPECT_FALSE(pressureChart.inRange(1));

        PFPKX1::CPFPStepperHandler& stepper = pressureChart.getStepper();
        ASSERT_TRUE(cmditest::readScriptForm(stepper, factoryFile("PFP", "PFPKX1_PFPStepperHandler")));
        EXPECT_TRUE(stepper.configure()) << "Default and Calibrate are there";
        // The stepper's lowest position equals the lower end of the pressure range tested above,
        // so the two files have to agree.
        EXPECT_EQ(stepper.getMinSteps(), -896);
        // The same result as 2 mm above a calibration position of 10.5 mm at 39.5 steps a mm: 2 ×
        // 39.5 = 79.
        EXPECT_EQ(stepper.mmToSteps(12.5), 79);

        ASSERT_TRUE(cmditest::readScriptForm(pressureChart.getControlUnit(),
                                             factoryFile("PFP", "PFP_CPresserFootControlUnit")));
        // The limits have to be read before this call, because the nominal pressure is computed
        // when the percentage is set. With 5000 to 22000 mN, 50 percent gives 8500 + 5000 = 13500.
        pressureChart.getControlUnit().setPressure(50);
        EXPECT_EQ(pressureChart.getControlUnit().getPressureSettings().getCurrent(), 13500);

        ASSERT_TRUE(
            cmditest::readScriptForm(pressureChart.getMeasure(), factoryFile("PFP", "PFPKX1_CPresserFootMeasure")));
    });
}

} // namespace
