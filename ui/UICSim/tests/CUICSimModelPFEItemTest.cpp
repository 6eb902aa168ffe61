// The emulator item model (announcement, value reports, the set value that waits for the echo,
// the angle pointer) and the bobbin winder that plays the bobbin through two such models.
#include "ui/UICSim/CUICSimBobbinWinder.h"
#include "ui/UICSim/CUICSimModelPFEItem.h"
#include "ui/UICSim/tests/UicSimTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using UICSim::CUICSimBobbinWinder;
using UICSim::CUICSimModelPFEItem;

// Puts the item model and the bobbin winder through the emulator's message traffic and checks what
// they show, ask for and notify. Announcements and reports go in from the test body, while models
// are made, read and freed inside onUi. A set value travels the other way and ends up as a line in
// the log, which the tests take and compare. Models made through makeModel carry one reference of
// the fixture and share its observer, so a count covers whatever models a test has made.
class SimItemModel : public uicsimtest::SimFixture {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] {
            // Each model loses its observer before the fixture's reference, since that release may
            // delete the model.
            for (CUICSimModelPFEItem* model : models) {
                model->removeObserver(&observer);
                model->release();
            }
            models.clear();
        }));
        SimFixture::TearDown();
    }
    // A counted model of the item, observed by the test's observer.
    CUICSimModelPFEItem* makeModel(const std::string& itemId, std::int32_t angleView = 0)
    {
        CUICSimModelPFEItem* model = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // The reference taken here is the one TearDown gives back.
        EXPECT_TRUE(onUi([&] {
            model = new CUICSimModelPFEItem(itemId, angleView);
            model->addRef();
            model->addObserver(&observer);
        }));
        models.push_back(model);
        return model;
    }

    std::vector<CUICSimModelPFEItem*> models;
    uicsimtest::CountingObserver observer;
};

TEST_F(SimItemModel, TheAnnouncementSetsValueFactorAndAnUntouchedRangeButNotWithFactorZero)
{
    struct Case {
        const char* what;
        float presetMax; // 0: the range is left at 0 to 1
        double value;
        double factor;
        float value_;
        float display;
        float min;
        float max;
        int notifications;
    };
    // In the second case 25 * 0.1 displays as 2.5 and the untouched range becomes -5 to 40. In the
    // third only the maximum was set, to 0.85, yet the minimum stays 0 as well: one preset bound
    // protects both.
    const Case cases[] = {
        {"factor 0 changes nothing", 0.0F, 25.0, 0.0, 0.0F, 0.0F, 0.0F, 1.0F, 0},
        {"factor 0.1 shows a tenth", 0.0F, 25.0, 0.1, 25.0F, 2.5F, -5.0F, 40.0F, 1},
        {"a range the window set stays", 0.85F, 0.5, 1.0, 0.5F, 0.5F, 0.0F, 0.85F, 1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier models stay alive until TearDown and share the observer, so each case needs an
        // item id of its own.
        const std::string item = "Item" + std::to_string(index++);
        CUICSimModelPFEItem* model = makeModel(item);
        if (c.presetMax != 0.0F) {
            ASSERT_TRUE(onUi([&] { model->setMaximum(c.presetMax); }));
        }
        observer.count = 0;
        announce(item, c.value, c.factor, -5.0, 40.0);
        ASSERT_TRUE(onUi([&] {
            EXPECT_FLOAT_EQ(model->getValue(), c.value_);
            EXPECT_FLOAT_EQ(model->getDisplayValue(), c.display);
            EXPECT_FLOAT_EQ(model->getMinimum(), c.min);
            EXPECT_FLOAT_EQ(model->getMaximum(), c.max);
        }));
        // The range setters notify too; what counts is that factor 0 notifies nobody.
        if (c.notifications == 0) {
            EXPECT_EQ(observer.count, 0);
        } else {
            EXPECT_GE(observer.count, c.notifications);
        }
    }
}

TEST_F(SimItemModel, ASetValueAsksTheEmulatorAndShowsOnlyWhenItReportsAndAnEqualReportNotifiesNobody)
{
    emulator->serve("FeeddogSensor");
    CUICSimModelPFEItem* model = makeModel("FeeddogSensor");
    ASSERT_TRUE(onUi([&] { model->setValue(1.0F); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(log.take(), std::vector<std::string>{"change FeeddogSensor 1"});
    ASSERT_TRUE(onUi([&] { EXPECT_FLOAT_EQ(model->getValue(), 0.0F) << "not before the echo"; }));
    EXPECT_EQ(observer.count, 0);

    report("FeeddogSensor", 1.0);
    ASSERT_TRUE(onUi([&] { EXPECT_FLOAT_EQ(model->getValue(), 1.0F); }));
    EXPECT_EQ(observer.count, 1);
    report("FeeddogSensor", 1.0);
    EXPECT_EQ(observer.count, 1) << "the same value again";
    // The 0 differs from the model's 1, so a model that ignored the item id would change and be
    // noticed here.
    report("UpperFeedYSwitch", 0.0);
    EXPECT_EQ(observer.count, 1) << "another item";
}

TEST_F(SimItemModel, AModelMadeAfterItsItemsAnnouncementIsSentItAgainWithTheValueReportedSince)
{
    EXPECT_EQ(PFEI::CMsgPFEItemInitialized::getKeptCount(), 0u) << "nothing kept from an earlier framework";
    announce("NeedleBar", 1.0, 2.0, -1.0, 3.0);
    report("NeedleBar", 0.25);
    // An input item of the same id announces only that it takes changes.
    ASSERT_TRUE(onUi([&] {
        // Its four numbers are zeros. If they replaced the kept factor 2 and range -1 to 3, the
        // checks on the late model would fail.
        emulator->PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send("NeedleBar", 1, false, "", 0.0, 0.0,
                                                                                   0.0, 0.0, "");
    }));
    ASSERT_TRUE(settle());

    CUICSimModelPFEItem* late = makeModel("NeedleBar");
    CUICSimModelPFEItem* other = makeModel("PresserFootPosition");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        // The report of 0.25 wins over the announced 1, and the kept factor 2 makes the display
        // 0.25 * 2 = 0.5.
        EXPECT_FLOAT_EQ(late->getValue(), 0.25F);
        EXPECT_FLOAT_EQ(late->getDisplayValue(), 0.5F);
        EXPECT_FLOAT_EQ(late->getMinimum(), -1.0F);
        EXPECT_FLOAT_EQ(late->getMaximum(), 3.0F);
        EXPECT_FLOAT_EQ(other->getMaximum(), 1.0F) << "an item not announced yet";
    }));
}

TEST_F(SimItemModel, TheAnglePointerTurnsOnceCounterClockwisePerUnitFromStraightUpAtTheDefault)
{
    CUICSimModelPFEItem* plain = makeModel("EmbroideryHoopType");
    CUICSimModelPFEItem* model = makeModel("Handwheel", 1);
    std::unique_ptr<uicsimtest::PanelKit> kit;
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(plain->getBitmapProvider(), nullptr);
        EXPECT_NE(model->getBitmapProvider(), nullptr);
        EXPECT_EQ(model->getBitmapProvider(), model->getBitmapProvider()) << "made once";
        kit = std::make_unique<uicsimtest::PanelKit>(model, 0, 0, 41, 41);
    }));
    struct Case {
        double value;
        int tipX;
        int tipY;
        int lineX;
        int lineY;
    };
    // 41 x 41 at (0, 0): centre (20, 20), radius 16; the default value is 0.
    const Case cases[] = {{0.0, 20, 4, 20, 12}, {0.25, 4, 20, 12, 20}, {-0.25, 36, 20, 28, 20}};
    // A value of 0.25 is a quarter turn to the left: the tip goes from (20, 4) to (4, 20), and
    // -0.25 puts it at (36, 20). The line is probed at half the radius, 8 pixels from the centre.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        report("Handwheel", c.value);
        ASSERT_TRUE(onUi([&] {
            const gktest::Picture shown = kit->paint();
            EXPECT_EQ(shown.At(c.tipX, c.tipY), 0xBF0000u) << "red tip";
            EXPECT_EQ(shown.At(20, 20), 0x00BF00u) << "green centre";
            EXPECT_EQ(shown.At(c.lineX, c.lineY), 0x0000BFu) << "blue line";
            EXPECT_NE(shown.At(40 - c.tipX, 40 - c.tipY), 0xBF0000u) << "nothing opposite";
            EXPECT_NE(shown.At(40 - c.lineX, 40 - c.lineY), 0x0000BFu) << "nothing opposite";
        }));
    }
    // The kit was made on the UI thread over this model, so it goes there too, before TearDown
    // releases the model.
    ASSERT_TRUE(onUi([&] { kit.reset(); }));
}

class SimBobbinWinder : public uicsimtest::SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        emulator->serve("BobbinWinderFillLevel");
        emulator->confirm = true;
        ASSERT_TRUE(onUi([this] { winder = std::make_unique<CUICSimBobbinWinder>(); }));
        // The winder already exists, so its models get this announcement live. The motor's 0
        // leaves it idle until a test raises it.
        announce("BobbinWinderMotor", 0.0, 1.0, 0.0, 1.0);
    }
    void TearDown() override
    {
        EXPECT_TRUE(onUi([this] { winder.reset(); }));
        SimFixture::TearDown();
    }
    bool running()
    {
        bool result = false;
        EXPECT_TRUE(onUi([&] { result = winder->isRunning(); }));
        return result;
    }

    std::unique_ptr<CUICSimBobbinWinder> winder;
};

TEST_F(SimBobbinWinder, WindsFromThreeTenthsToFullOneStepASecondAsTheEmulatorConfirms)
{
    announce("BobbinWinderFillLevel", 0.3);
    report("BobbinWinderMotor", 1.0);
    ASSERT_TRUE(running());
    // Each step adds 0.2 to the confirmed level: 0.3 gives 0.5, 0.7 and 0.9, then 1.1 is capped at
    // 1. A full bobbin still asks for 1 while the motor runs.
    for (const char* expected : {"0.5", "0.7", "0.9", "1", "1"}) {
        elapse(990);
        EXPECT_TRUE(log.take().empty()) << "not before the second is up";
        elapse(10);
        EXPECT_EQ(log.take(), std::vector<std::string>{std::string("change BobbinWinderFillLevel ") + expected});
        confirmRequests();
    }
}

TEST_F(SimBobbinWinder, AnEmptyBobbinOrAStoppedMotorKeepsOrMakesItIdleAtOnce)
{
    announce("BobbinWinderFillLevel", 0.0);
    report("BobbinWinderMotor", 1.0);
    EXPECT_FALSE(running()) << "fill level exactly 0";
    elapse(2000);
    EXPECT_TRUE(log.take().empty());

    // The motor is still on, so a level above 0 is enough to start the winding; a change of either
    // item can do it.
    report("BobbinWinderFillLevel", 0.4);
    EXPECT_TRUE(running());
    elapse(500);
    report("BobbinWinderMotor", 0.0);
    EXPECT_FALSE(running());
    elapse(2000);
    EXPECT_TRUE(log.take().empty()) << "stopped at once";
    ASSERT_TRUE(onUi([&] { EXPECT_FLOAT_EQ(winder->getFillLevelModel()->getValue(), 0.4F); }));
}

TEST_F(SimBobbinWinder, FurtherChangesWhileWindingNeitherRestartNorDoubleTheTimer)
{
    announce("BobbinWinderFillLevel", 0.2);
    report("BobbinWinderMotor", 1.0);
    elapse(600);
    report("BobbinWinderMotor", 0.9);
    report("BobbinWinderMotor", 0.8);
    // 600 + 400 ms is one second from the first start. A timer restarted at 600 would have sent
    // nothing yet, and a second timer would add a line of its own by the later check.
    elapse(400);
    EXPECT_EQ(log.take(), std::vector<std::string>{"change BobbinWinderFillLevel 0.4"}) << "still on the first second";
    // Nobody confirmed 0.4, so the level is still 0.2 and the next step asks for 0.2 + 0.2 again.
    elapse(1000);
    EXPECT_EQ(log.take(), std::vector<std::string>{"change BobbinWinderFillLevel 0.4"}) << "one timer, unconfirmed";
}

} // namespace
