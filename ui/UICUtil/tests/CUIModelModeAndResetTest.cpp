// The sub-mode, registered-subsystem, reset-scope and deviation models.
#include "ui/UICUtil/models/CUIModelIsSubSystemRegistered.h"
#include "ui/UICUtil/models/CUIModelModifiedPercentage.h"
#include "ui/UICUtil/models/CUIModelResetToFactory.h"
#include "ui/UICUtil/models/CUIModelSYMSubMode.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/IAppScope.h"
#include "platform/testsupport/LineJournal.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using UICUtil::CUIModelModifiedPercentage;
using UICUtil::CUIModelResetToFactory;

// One log of what happened, in order, from any thread.
using MarLog = kvdtest::LineJournal;

// The reset requests as they are sent (synchronous: the log shows the order of the sends).
class MarResetReceiver : public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver {
public:
    explicit MarResetReceiver(MarLog& log) : m_log(log) { setSynchronous(true); }
    void onMsgPARResetParameterToFactory(PARI::CMsgPARResetParameterToFactory* message) override
    {
        m_log.add("reset " + std::to_string(message->getAppScope()));
    }

private:
    MarLog& m_log;
};

// The extra action, which follows the scope as the setup screens' program eraser does.
class MarEraser : public UICI::IUIAction, public PARI::IAppScope {
public:
    explicit MarEraser(MarLog& log) : m_log(log) {}
    void execute(float) override { m_log.add("erase " + std::to_string(m_scope)); }
    void setScope(std::int32_t mask) override { m_scope = mask; }

private:
    MarLog& m_log;
    std::int32_t m_scope = 0;
};

class ModeAndResetModels : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            PARI::CMsgPARResetParameterToFactory::registerClass();
            resets = std::make_unique<MarResetReceiver>(log);
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([this] { resets.reset(); }));
        uicutiltest::ModelFixture::TearDown();
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }

    FwManualTickTimerFactory ticks;
    MarLog log;
    std::unique_ptr<MarResetReceiver> resets;
};

TEST_F(ModeAndResetModels, TheSubModeNotifiesRealChangesAndIsSelectedOutsideZeroAndOne)
{
    auto* model = new UICUtil::CUIModelSYMSubMode();
    uicutiltest::CountingObserver observer;
    ASSERT_TRUE(model->create());
    model->addObserver(&observer);
    EXPECT_FALSE(model->isSelected());
    model->setSubMode(2);
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(model->getValue(), 2.0F);
    EXPECT_TRUE(model->isSelected());
    model->setSubMode(1);
    EXPECT_EQ(observer.count, 2);
    EXPECT_FALSE(model->isSelected());
    model->setSubMode(1);
    EXPECT_EQ(observer.count, 2);
    model->setSubMode(-1);
    EXPECT_TRUE(model->isSelected());
    model->removeObserver(&observer);
    model->terminate();
}

TEST_F(ModeAndResetModels, OnlyARegisteredSubsystemIsEnabledAndVisible)
{
    // The test bus has registered as "MSB"; no axis "UFY" exists here.
    for (const char* name : {"MSB", "UFY"}) {
        auto* model = new UICUtil::CUIModelIsSubSystemRegistered(name);
        model->addRef();
        const bool registered = std::string(name) == "MSB";
        EXPECT_EQ(model->isEnabled(), registered) << name;
        EXPECT_EQ(model->isVisible(), registered) << name;
        model->release();
    }
}

TEST_F(ModeAndResetModels, TheChoiceSetsTheScopeOfTheBoundReset)
{
    auto* model = new CUIModelResetToFactory(12, nullptr, nullptr);
    uicutiltest::CountingObserver observer;
    ASSERT_EQ(model->getAction(), nullptr);
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->create()); }));
    model->addObserver(&observer);
    EXPECT_EQ(model->getValue(), 2.0F);
    EXPECT_EQ(model->getDefaultValue(), -1.0F);
    struct Case {
        float choice;
        std::int32_t scope;
        float value;
    };
    const Case cases[] = {{0.0F, 8, 0.0F}, {1.0F, 4, 1.0F}, {7.0F, 12, 2.0F}, {1.9F, 4, 1.0F}, {-0.5F, 8, 0.0F}};
    int notified = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(onUi([&] {
            model->setValue(c.choice);
            model->getAction()->run(nullptr);
        }));
        EXPECT_EQ(observer.count, ++notified);
        EXPECT_EQ(model->getScope(), c.scope) << c.choice;
        EXPECT_EQ(model->getValue(), c.value) << c.choice;
        EXPECT_EQ(log.take(), std::vector<std::string>{"reset " + std::to_string(c.scope)}) << c.choice;
    }
    model->removeObserver(&observer);
    ASSERT_TRUE(onUi([&] { model->terminate(); }));
}

TEST_F(ModeAndResetModels, TheExtraActionRunsBeforeTheResetAndFollowsTheScope)
{
    auto* eraser = new MarEraser(log);
    eraser->addRef();
    auto* model = new CUIModelResetToFactory(4, eraser, eraser);
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(model->create()); }));
    EXPECT_EQ(model->getValue(), 1.0F);
    ASSERT_TRUE(onUi([&] { model->getAction()->run(nullptr); }));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"erase 4", "reset 4"}));
    ASSERT_TRUE(onUi([&] {
        model->setValue(2.0F);
        model->getAction()->run(nullptr);
    }));
    EXPECT_EQ(log.take(), (std::vector<std::string>{"erase 12", "reset 12"}));
    ASSERT_TRUE(onUi([&] { model->terminate(); }));
    // The model is gone with its container; the caller's reference is the last one.
    EXPECT_EQ(eraser->getCount(), 1);
    eraser->release();
}

TEST_F(ModeAndResetModels, TheDeviationIsAPercentageOfEachSideOfTheDefault)
{
    auto* source = new UIF::CUIFDefaultValueModel();
    source->addRef();
    source->setMinimum(0.0F);
    source->setDefaultValue(50.0F);
    source->setMaximum(150.0F);
    CUIModelModifiedPercentage* model = nullptr;
    ASSERT_TRUE(onUi([&] {
        model = new CUIModelModifiedPercentage(source, false);
        model->addRef();
    }));
    uicutiltest::CountingObserver observer;
    model->addObserver(&observer);
    struct Case {
        float value;
        float percent;
    };
    const Case cases[] = {{100.0F, 50.0F}, {25.0F, -50.0F}, {50.0F, 0.0F}, {150.0F, 100.0F}, {0.0F, -100.0F}};
    for (const Case& c : cases) {
        ASSERT_TRUE(onUi([&] { source->setValue(c.value); }));
        EXPECT_FLOAT_EQ(model->getValue(), c.percent) << c.value;
        EXPECT_FALSE(model->isTimerRunning());
    }
    EXPECT_EQ(observer.count, 5);
    EXPECT_EQ(model->getMaximum(), 100.0F);
    EXPECT_EQ(model->getMinimum(), -100.0F);
    EXPECT_EQ(model->isSelected(), source->isSelected());

    // A side without width gives 0, not a division by zero.
    ASSERT_TRUE(onUi([&] {
        source->setMaximum(50.0F);
        source->setValue(80.0F);
    }));
    EXPECT_EQ(model->getValue(), 0.0F);
    ASSERT_TRUE(onUi([&] {
        source->setMinimum(50.0F);
        source->setValue(20.0F);
    }));
    EXPECT_EQ(model->getValue(), 0.0F);

    model->removeObserver(&observer);
    ASSERT_TRUE(onUi([&] { model->release(); }));
    EXPECT_EQ(source->getCount(), 1) << "the model lets its source go";
    source->release();
}

TEST_F(ModeAndResetModels, WithRampAChangeRunsFromZeroInStepsOfFiveEvery50Ms)
{
    auto* source = new UIF::CUIFDefaultValueModel();
    source->addRef();
    source->setMinimum(0.0F);
    source->setDefaultValue(50.0F);
    source->setMaximum(150.0F);
    CUIModelModifiedPercentage* model = nullptr;
    ASSERT_TRUE(onUi([&] {
        MSGI::IMsgChannel::releaseHeldMessages();
        model = new CUIModelModifiedPercentage(source, true);
        model->addRef();
    }));
    ASSERT_TRUE(onUi([&] { source->setValue(150.0F); }));
    EXPECT_EQ(model->getValue(), 0.0F);
    EXPECT_TRUE(model->isTimerRunning());
    std::vector<float> shown;
    for (int step = 0; step < 20; ++step) {
        elapse(CUIModelModifiedPercentage::kRampPeriodMs);
        shown.push_back(model->getValue());
    }
    EXPECT_EQ(shown.front(), 5.0F);
    EXPECT_EQ(shown[9], 50.0F);
    EXPECT_EQ(shown.back(), 100.0F);
    EXPECT_FALSE(model->isTimerRunning());
    elapse(200);
    EXPECT_EQ(model->getValue(), 100.0F);

    // Down to -50: the next change ramps again from 0, downwards; a change during the ramp
    // shows the new target at once and the next tick ends the ramp.
    ASSERT_TRUE(onUi([&] { source->setValue(25.0F); }));
    EXPECT_EQ(model->getValue(), 0.0F);
    elapse(2 * CUIModelModifiedPercentage::kRampPeriodMs);
    EXPECT_EQ(model->getValue(), -10.0F);
    ASSERT_TRUE(onUi([&] { source->setValue(100.0F); }));
    EXPECT_EQ(model->getValue(), 50.0F);
    elapse(CUIModelModifiedPercentage::kRampPeriodMs);
    EXPECT_EQ(model->getValue(), 50.0F);
    EXPECT_FALSE(model->isTimerRunning());

    ASSERT_TRUE(onUi([&] { model->release(); }));
    source->release();
}

} // namespace
