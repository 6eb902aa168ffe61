// The main motor's current supervision on the manual tick: the conversion to mA, the published
// average that moves only by more than 50 mA, the blocked report after the warm-up time and its
// repetition at each start until the cool-down time has passed, the power evaluator, and the
// initialisation without the current input.
#include "drives/UMS/CCurrentObserver.h"
#include "drives/UMS/tests/DriveTestSupport.h"
#include "drives/UMS/tests/SupervisionTestSupport.h"
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
const char* const kCurrentReport = "Main Motor Blocked: Current overflow or Overheat";

class CurrentObserver : public drivetest::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        other = makeThread();
        m_level = UMS::g_trace.getLevel();
        UMS::g_trace.setLevel(TCSI::kTraceInfo);
        ASSERT_TRUE(runOn(other, [this] {
            listener =
                std::make_unique<supervisiontest::ParameterListener>(std::initializer_list<std::uint16_t>{320, 152});
            starter = std::make_unique<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender>();
            speedPublisher = std::make_unique<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender>();
        }));
    }
    void TearDown() override
    {
        onDrive([&] { observer.reset(); });
        ASSERT_TRUE(runOn(other, [this] {
            listener.reset();
            starter.reset();
            speedPublisher.reset();
        }));
        UMS::g_trace.setLevel(m_level);
        DriveFixture::TearDown();
    }
    // The drive and the observer over the input (none: without "aiMainMotorCurrent").
    void makeObserver(supervisiontest::AnalogInput* input)
    {
        if (input != nullptr) {
            IOPI::IIOPointMGR::getInstance()->registerIOPoint("aiMainMotorCurrent", input);
        }
        makeDrive();
        onDrive([&] {
            observer = std::make_unique<UMS::CCurrentObserver>(*drive, thread);
            observer->resolveRelations();
            observer->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&observerStep)));
        });
    }
    void sample(std::int32_t value)
    {
        onDrive([&] { observer->onCurrentSample(value); });
        ASSERT_TRUE(drain(other));
    }
    std::int32_t current()
    {
        std::int32_t mA = 0;
        onDrive([&] { mA = observer->getCurrent(); });
        return mA;
    }
    std::string observerState()
    {
        std::string name;
        onDrive([&] { name = observer->getStateName(); });
        return name;
    }
    void announceStart()
    {
        ASSERT_TRUE(runOn(other, [this] { starter->send(1); }));
        ASSERT_TRUE(drain(thread));
    }
    // Advances the tick and lets the listener hear what it brought.
    void advanceAll(std::uint32_t ticks)
    {
        advance(ticks);
        ASSERT_TRUE(drain(other));
    }

    FwThread* other = nullptr;
    drivetest::StepRecorder observerStep;
    std::unique_ptr<UMS::CCurrentObserver> observer;
    std::unique_ptr<supervisiontest::ParameterListener> listener;
    std::unique_ptr<UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender> starter;
    std::unique_ptr<PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender> speedPublisher;

private:
    std::int32_t m_level = 0;
};

TEST_F(CurrentObserver, TheSampleConvertsToMilliamperesAndTheAverageMovesOnlyBeyond50)
{
    supervisiontest::AnalogInput input(3300); // one step a millivolt
    makeObserver(&input);
    sample(0); // the ring of ten holds zeros: 8802 mA, published as the first
    EXPECT_EQ(listener->take(), (Lines{"320=8802"}));
    sample(130); // average 13: 8754 mA, 48 below
    EXPECT_EQ(listener->take(), Lines{});
    sample(150); // average 28: 8698 mA, 104 below
    EXPECT_EQ(listener->take(), (Lines{"320=8698"}));

    struct Case {
        std::int32_t raw;
        std::int32_t mA;
    };
    const Case conversions[] = {{1000, 5056}, {0, 8802}, {2000, 1310}, {3300, -3559}};
    for (const Case& c : conversions) {
        sample(c.raw);
        EXPECT_EQ(current(), c.mA) << c.raw;
    }
}

TEST_F(CurrentObserver, ACurrentAboveTheLimitForTheWarmUpTimeIsReportedAndRepeatedAtStarts)
{
    supervisiontest::AnalogInput input(1023);
    input.value = 685; // 528 mA
    makeObserver(&input);
    advanceAll(10);
    EXPECT_EQ(observerState(), "idle");
    input.value = 0; // 8802 mA, over 5200
    advanceAll(290);
    EXPECT_EQ(observerState(), "warmUp");
    input.value = 685; // one sample at or below the limit ends the warm-up
    advanceAll(10);
    EXPECT_EQ(observerState(), "idle");
    EXPECT_EQ(countLines(kCurrentReport), 0u);

    input.value = 0;
    advanceAll(310);
    EXPECT_EQ(countLines(kCurrentReport), 1u) << "over the limit for 3 s";
    EXPECT_FALSE(CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eMainDriveUnblocked));
    announceStart();
    EXPECT_EQ(countLines(kCurrentReport), 2u) << "every start repeats it";
    input.value = 685;
    advanceAll(590);
    announceStart();
    EXPECT_EQ(countLines(kCurrentReport), 3u) << "until the current stayed below for 6 s";
    advanceAll(20);
    EXPECT_EQ(observerState(), "idle");
    announceStart();
    EXPECT_EQ(countLines(kCurrentReport), 3u);
}

TEST_F(CurrentObserver, ThePowerIsComputedFromTheCurrentAndThePublishedSpeed)
{
    supervisiontest::AnalogInput input(1023);
    input.value = 685;
    makeObserver(&input);
    advanceAll(400);
    double power = -1.0;
    onDrive([&] { power = observer->getPowerEvaluator()->getPower(); });
    EXPECT_EQ(power, 0.0) << "without a published speed";
    for (const std::string& line : listener->take()) {
        EXPECT_NE(line.rfind("152", 0), 0u) << "no power published: " << line;
    }

    ASSERT_TRUE(runOn(other, [this] {
        speedPublisher->send(
            PARI::ParameterConstPtr(new PARI::CParameter(158, PARI::VariantPtr(new PARI::CVariant(600)))));
    }));
    input.value = 500; // 2764 mA; the average moves there in steps of more than 50 mA
    advanceAll(400);
    onDrive([&] { power = observer->getPowerEvaluator()->getPower(); });
    // 2 × 3.142 × 600 / 60 × 8.33 × (2.764 − 0.53) / 39.2: the last two seconds at 2764 mA.
    EXPECT_NEAR(power, 29.8317, 0.01);
    const Lines published = listener->take();
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), "152~2983");
}

TEST_F(CurrentObserver, WithoutTheCurrentInputTheInitialisationFails)
{
    makeObserver(nullptr);
    EXPECT_TRUE(observerStep.failed);
    advanceAll(100);
    EXPECT_EQ(listener->take(), Lines{}) << "nothing is sampled";
}

} // namespace
