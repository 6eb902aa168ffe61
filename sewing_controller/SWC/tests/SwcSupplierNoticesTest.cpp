// The command supplier's notices reach the controller core through the processor callback.
#include "sewing_controller/SWC/CSewingControllerCB.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"

#include "parameters/PARI/CVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(CSewingControllerCB, TheSuppliersFiveNoticesBecomeCallsOfTheCore)
{
    swctest::RecordingSewingController core;
    SWC::CSewingControllerCB callback(&core);
    const PARI::ParameterConstPtr mode(
        new PARI::CParameter(347, PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(2)))));
    struct Case {
        std::function<void()> notice;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {[&] { callback.distributorEventA(); }, {"resetTieUpStitches"}},
        {[&] { callback.distributorEventB(); }, {"applyDeclutchDemand"}},
        {[&] { callback.distributorEventC(); }, {"restoreDeclutch"}},
        {[&] { callback.requestParameterChange(319, false); }, {"requestParameterChange 319 0"}},
        {[&] { callback.parameterChanged(mode); }, {"publishParameterChanged SEW_BACK_STEPPING_MODE"}},
        {[&] { callback.parameterChanged(PARI::ParameterConstPtr()); }, {}},
    };
    for (const Case& c : cases) {
        c.notice();
        EXPECT_EQ(core.take(), c.calls);
    }
}

} // namespace
