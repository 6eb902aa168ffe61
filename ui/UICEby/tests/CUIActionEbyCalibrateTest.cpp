// The embroidery calibration action on the real UI thread: every run sends one calibration
// request to the module's channel, and the thing's reference lasts from create to terminate.
#include "ui/UICEby/CUIActionEbyCalibrate.h"

#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

class EbyCalibrateRequests : public EBYI::CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleReceiver {
public:
    void onMsgEBYCalibrateModule(EBYI::CMsgEBYCalibrateModule* /*message*/) override { ++count; }
    std::atomic<int> count{0};
};

class EbyCalibrate : public uicutiltest::ModelFixture {};

TEST_F(EbyCalibrate, EachRunSendsOneCalibrationRequest)
{
    EBYI::CMsgEBYCalibrateModule::registerClass();
    std::unique_ptr<EbyCalibrateRequests> requests;
    auto* action = new UICEby::CUIActionEbyCalibrate;
    ASSERT_TRUE(onUi([&] {
        requests = std::make_unique<EbyCalibrateRequests>();
        ASSERT_TRUE(action->create() && action->resolveRelations());
        action->run(nullptr);
        action->execute(1.0F);
    }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->count.load(), 2);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(action->UICI::IUIAction::getCount(), 1);
        action->terminate();
        requests.reset();
    }));
}

} // namespace
