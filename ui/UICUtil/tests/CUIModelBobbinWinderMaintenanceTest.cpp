// The bobbin-winder and maintenance models: which parameter reports move them, when they tell
// their windows, and the confirm action's reset requests.
#include "ui/UICUtil/CUIModelBobbinWinderSpeed.h"
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "ui/UICI/CUIParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using PARI::CMsgPARParameterChanged;
using UICUtil::CUIModelBobbinWinderSpeed;
using UICUtil::CUIModelMaintenance;
using uicutiltest::tempParameter;

// Shared base of the winder and maintenance tests: parameter reports are sent on the UI thread,
// then the model's value and the observer's count are checked.
class BwmModels : public uicutiltest::ModelFixture {
protected:
    // Returns after the message has settled, so callers can check the effect at once. Called from
    // the test thread, as it hands the sending over to the UI thread itself.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
};

TEST_F(BwmModels, TheWinderModelFollowsTheActivationWhileAllowed)
{
    CUIModelBobbinWinderSpeed* model = nullptr;
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(onUi([&] {
        // This model does not delete itself: the test has to bring it down and then delete it on
        // the UI thread.
        model = new CUIModelBobbinWinderSpeed(nullptr);
        model->addObserver(&observer);
    }));
    ASSERT_TRUE(bringUp(*model));
    ASSERT_NE(model->getWinderParameters(), nullptr);

    announce(tempParameter(CUIModelBobbinWinderSpeed::kWinderActivated, true));
    EXPECT_EQ(model->getValue(), 0.0f) << "not allowed yet: nothing changes";
    EXPECT_EQ(observer.count, 0);

    ASSERT_TRUE(onUi([&] { model->setAllowedInRunMode(true); }));
    // The earlier report was dropped, so it is sent again. The count of 1 below also shows that
    // giving the permission notifies nobody by itself.
    announce(tempParameter(CUIModelBobbinWinderSpeed::kWinderActivated, true));
    EXPECT_EQ(model->getValue(), 1.0f);
    EXPECT_TRUE(model->isShown());
    EXPECT_EQ(model->getMaximum(), 1.0f);
    EXPECT_EQ(observer.count, 1);
    announce(tempParameter(CUIModelBobbinWinderSpeed::kWinderActivated, true));
    EXPECT_EQ(observer.count, 2) << "an identical report notifies again";
    announce(uicutiltest::nullParameter(CUIModelBobbinWinderSpeed::kWinderActivated));
    EXPECT_EQ(observer.count, 2) << "a null value is not taken";
    // This raises the count to 3, the null report having added nothing, so the request that
    // follows is the fourth notification.
    announce(tempParameter(CUIModelBobbinWinderSpeed::kWinderActivated, true));

    // A request to switch it off shows the last reported state (on) until the change is reported.
    ASSERT_TRUE(onUi([&] {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender().send(CUIModelBobbinWinderSpeed::kWinderActivated,
                                                                          false);
    }));
    ASSERT_TRUE(settle());
    // The request notifies but does not move the value; only the report of false further down
    // takes it to 0.
    EXPECT_EQ(model->getValue(), 1.0f);
    EXPECT_EQ(observer.count, 4);
    announce(tempParameter(CUIModelBobbinWinderSpeed::kWinderActivated, false));
    EXPECT_EQ(model->getValue(), 0.0f);

    // The observer is a local of this test, so it is taken off before the model goes through its
    // shutdown.
    ASSERT_TRUE(onUi([&] { model->removeObserver(&observer); }));
    ASSERT_TRUE(bringDown(*model));
    EXPECT_EQ(model->getWinderParameters(), nullptr) << "the last reference deleted the parameters";
    ASSERT_TRUE(onUi([&] { delete model; }));
}

// The model is started step by step and is running, with its observer attached, when a test body
// begins. It takes reports without being allowed first, unlike the winder model.
class BwmMaintenance : public BwmModels {
protected:
    void SetUp() override
    {
        BwmModels::SetUp();
        ASSERT_TRUE(onUi([this] {
            model = new CUIModelMaintenance;
            model->addObserver(&observer);
            // The recorder exists before the model is created, so a request sent during start-up
            // would be caught too and would fail the check for an empty list.
            requests = std::make_unique<uicutiltest::ChangeRequests>(std::initializer_list<std::uint16_t>{
                CUIModelMaintenance::kStitchesOverLubrication, CUIModelMaintenance::kStitchesOverMaintenance});
            ASSERT_TRUE(model->create());
            ASSERT_TRUE(model->startOnThread(ui));
            // The handle carries no token, since nothing here waits for the step to be confirmed.
            model->initialize(UICI::CUIConfirmationTokenHandle());
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] {
            // The observer must come off before terminate(), after which the model pointer may no
            // longer be used.
            model->removeObserver(&observer);
            model->terminate(); // the last reference: the model deletes itself
            requests.reset();
        }));
        BwmModels::TearDown();
    }
    // A negative number means that this counter is not reported at all, while 0 is a real report.
    // With both given, lubrication is announced first.
    void counters(std::int32_t lubrication, std::int32_t maintenance)
    {
        if (lubrication >= 0) announce(tempParameter(CUIModelMaintenance::kStitchesOverLubrication, lubrication));
        if (maintenance >= 0) announce(tempParameter(CUIModelMaintenance::kStitchesOverMaintenance, maintenance));
    }

    CUIModelMaintenance* model = nullptr;
    uicutiltest::CountingObserver observer;
    std::unique_ptr<uicutiltest::ChangeRequests> requests;
};

// The reminder is 0 for none, 1 for lubrication and 2 for service. It depends on the order of
// reports, not just on the latest counters: after 5 for lubrication and 1 for service, a service
// report of 0 gives 0, not 1, although lubrication was last reported as 5.
TEST_F(BwmMaintenance, TheReminderFollowsBothCounters)
{
    struct Step {
        std::int32_t lubrication; // -1: not reported
        std::int32_t maintenance;
        float reminder;
        int notifications;
    };
    // The steps build on each other: each starts from the reminder the one before it left, and the
    // notifications are a running total. Reordering or removing a step changes the expected values
    // of the later ones.
    const std::vector<Step> steps = {
        {5, -1, 1.0f, 1}, // lubrication due
        {-1, 1, 2.0f, 2}, // service due over it
        {-1, 3, 2.0f, 2}, // unchanged: nobody told
        {-1, 0, 0.0f, 3}, // service done
        {7, -1, 1.0f, 4}, //
        {-1, 0, 1.0f, 4}, // a zero service counter leaves the lubrication reminder
        {-1, 2, 2.0f, 5}, //
        {0, -1, 0.0f, 6}, // the lubrication counter back to 0 while the service is due
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        counters(steps[i].lubrication, steps[i].maintenance);
        EXPECT_EQ(model->getValue(), steps[i].reminder);
        EXPECT_EQ(model->isReminderDue(), steps[i].reminder != 0.0f);
        EXPECT_EQ(observer.count, steps[i].notifications);
    }
    EXPECT_EQ(model->getMaximum(), 2.0f);
}

TEST_F(BwmMaintenance, ConfirmAsksForTheResetOfTheCounterDueOnly)
{
    ASSERT_TRUE(onUi([this] { model->getConfirmAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requests->requests().empty()) << "nothing due, nothing asked";

    counters(5, -1);
    ASSERT_TRUE(onUi([this] { model->getConfirmAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), std::vector<std::string>{"254=0"});
    EXPECT_EQ(model->getValue(), 1.0f) << "until the store reports the counter";

    // The service counter now goes over a lubrication reminder that was never reported as reset.
    // The second confirm asks only for the service reset, so the recorder's list, which keeps
    // growing, gains one entry and not two.
    counters(-1, 9);
    ASSERT_TRUE(onUi([this] { model->getConfirmAction()->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(requests->requests(), (std::vector<std::string>{"254=0", "252=0"}));
}

TEST_F(BwmMaintenance, ReportsWhileNotAllowedOrAfterDeInitialisationChangeNothing)
{
    ASSERT_TRUE(onUi([this] { model->setAllowedInRunMode(false); }));
    counters(5, 5);
    EXPECT_FALSE(model->isReminderDue());
    ASSERT_TRUE(onUi([this] {
        // The permission is given back before the de-initialisation, so that only the latter can
        // hold back the second pair of reports.
        model->setAllowedInRunMode(true);
        model->deInitialize(UICI::CUIConfirmationTokenHandle());
    }));
    counters(5, 5);
    EXPECT_FALSE(model->isReminderDue());
    // The total covers the whole test, so neither changing the permission nor de-initialising
    // notifies the observer.
    EXPECT_EQ(observer.count, 0);
}

} // namespace
