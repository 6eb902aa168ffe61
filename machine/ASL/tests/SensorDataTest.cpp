// The sensor-data command against a scripted foot on a working thread: stitch lengths and their
// limits, the filter with its start boost, the speed requests with their hysteresis and the
// too-fast cadence, continuous and shot mode by phase, and the three position notifications.
// The regulation computes in single precision, so values are compared within a few ulp.
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CPositionNotification.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "machine/ASL/CZrlVersions.h"
#include "machine/ASL/tests/ZrlLinkTestSupport.h"
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "machine/ASLI/CMsgASLSetStitchLength.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using SensorLog = std::vector<std::string>;

// Returns the whole file unchanged, since binary mode leaves line ends alone. If the file cannot
// be opened, the expectation fails but the function still returns, with an empty text in which
// setSensorValue then finds no element.
std::string sensorFactoryConfiguration()
{
    std::ifstream file(std::string(kvdtest::factoryDataDir()) + "/V/Config/Machine/ASL/ASL_CAslConfigurations1.xml",
                       std::ios::binary);
    EXPECT_TRUE(file.good());
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Replaces the value of one element of the configuration text.
void setSensorValue(std::string& text, const std::string& element, const std::string& value)
{
    // Only the first element of that name is changed, and its opening tag must carry no attributes
    // to be found. With "ZRL_Stitch_Length_Min" and "1500", whatever stands between the two tags
    // becomes "1500 ".
    const std::string open = "<" + element + ">";
    const std::size_t begin = text.find(open);
    // A fatal assertion leaves only this helper: the text stays as it was and the caller goes on,
    // with the test marked as failed.
    ASSERT_NE(begin, std::string::npos) << element;
    const std::size_t end = text.find("</" + element + ">", begin);
    text.replace(begin + open.size(), end - begin - open.size(), value + " ");
}

// Logs the orders to the main shaft ("<window> r<rotations> s<speed>") and the too-fast messages.
class ShaftOrderRecorder : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                           public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver {
public:
    // Both bases have a setSynchronous, so each call names its base. With synchronous delivery an
    // order is in the log as soon as the sending call returns, which lets takeOrders read it
    // without draining the thread first.
    ShaftOrderRecorder()
    {
        UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver::setSynchronous(true);
        ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver::setSynchronous(true);
    }
    void onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* message) override
    {
        // Soft stop and direction are checked here for each order because the logged text leaves
        // them out.
        EXPECT_TRUE(message->getSoftStop());
        EXPECT_EQ(message->getDirection(), 1);
        // The quotes keep an order without a window visible: a pure speed request of 60 reads "''
        // r0 s60".
        log.push_back("'" + message->getWindowName() + "' r" + std::to_string(message->getRotations()) + " s" +
                      std::to_string(message->getSpeed()));
    }
    void onMsgASLFabricMovedTooFast(ASLI::CMsgASLFabricMovedTooFast*) override { log.push_back("too fast"); }
    // Has no lock of its own: the fixture makes the sensor send, and takes the log, on the one
    // working thread.
    SensorLog log;
};

// Adds the "not moved" entry to the log it inherits, so that telegram() can tell resting fabric
// from a plain "done".
class SensorRequester : public zrltest::LoggingRequester {
public:
    void onFabricNotMoved() override { log.push_back("not moved"); }
};

class SensorDataTest : public zrltest::FootLink {
protected:
    // The parts have to be bound to the configuration before load() at the end, because the
    // factory values are read into the bound parts. Tests that need other values call load() again
    // with their changes.
    void SetUp() override
    {
        FootLink::SetUp();
        configuration.setResolutionXRequest(&resolutionX);
        configuration.setResolutionYRequest(&resolutionY);
        sewWithZrl = &make<ASL::CSewWithZrl>(thread);
        configuration.setSewWithZrl(sewWithZrl);
        testZrlSensor = &make<ASL::CTestZrlSensor>(thread);
        configuration.setTestZrlSensor(testZrlSensor);
        sensor = &make<ASL::CGetSensorData>();
        // The recorder is built on the working thread, and TearDown destroys it there too, before
        // the base class takes the link down.
        on([&] { orders = std::make_unique<ShaftOrderRecorder>(); });
        configuration.setSensorData(sensor);
        sensor->setConfiguration(&configuration);
        sensor->setVersions(&versions);
        on([&] {
            // At 0.1 mm a count on both axes, 10 counts make 1 mm. The expected numbers in the
            // tests below rest on this.
            versions.setSensorResolutionX(0.1f);
            versions.setSensorResolutionY(0.1f);
        });
        load({});
    }
    void TearDown() override
    {
        on([&] { orders.reset(); });
        FootLink::TearDown();
    }

    // Loads the factory configuration with some values replaced.
    void load(const std::vector<std::pair<std::string, std::string>>& changes) { ASSERT_TRUE(tryLoad(changes)); }
    ::testing::AssertionResult tryLoad(const std::vector<std::pair<std::string, std::string>>& changes)
    {
        // Each load starts from the file's text again, so replacements made by an earlier load do
        // not carry over.
        std::string text = sensorFactoryConfiguration();
        for (const auto& [element, value] : changes) {
            setSensorValue(text, element, value);
        }
        // Returns the result instead of asserting it, so that a test can also expect a load to
        // fail.
        return cmditest::readScriptForm(configuration, text);
    }
    // Stitch length, shot mode and reset as before a run; the shaft in the phase given.
    void prepareRun(std::uint32_t stitchLength, bool shotMode, std::int16_t phase)
    {
        // All five calls run in one go on the working thread, so no telegram is handled between
        // them. The reset comes after mode and length, and the phase after the reset, so the run
        // starts in the phase asked for.
        on([&] {
            sensor->setShotMode(shotMode);
            sensor->setStitchLength(stitchLength);
            sensor->reset();
            sensor->onPositionReached(phase);
            sensor->activate();
        });
    }
    // One telegram through the foot link; what the requester was told.
    std::string telegram(const std::string& bytes)
    {
        // The read has to be armed before the foot answers. The answer is handled on the working
        // thread, so the drain must come before the log is looked at.
        on([&] {
            sensor->resetCounters();
            sensor->execute(&requester, executor.get());
        });
        foot.answer(bytes);
        EXPECT_TRUE(drain(thread));
        std::string told;
        on([&] {
            // Only the last entry counts, and an empty string means the requester was told
            // nothing. Clearing the log keeps this telegram's entries out of the next call's
            // result.
            told = requester.log.empty() ? "" : requester.log.back();
            requester.log.clear();
        });
        return told;
    }
    // A sensor telegram is the letter 's' followed by one byte of counts for each axis, so move(3,
    // 0) stands for 0.3 mm along X.
    std::string move(int dx, int dy) { return telegram(zrltest::bytes({'s', dx, dy})); }
    SensorLog takeOrders()
    {
        SensorLog log;
        // Taking the log also empties it, so each call yields just the orders since the previous
        // one.
        on([&] { log = std::exchange(orders->log, {}); });
        return log;
    }

    ASL::CAslConfigurations configuration;
    // The two resolution requests only fill their places in the configuration. No test here
    // executes them; the resolutions in use come from the versions object.
    ASL::CGetResolutionX resolutionX{nullptr, nullptr};
    ASL::CGetResolutionY resolutionY{nullptr, nullptr};
    ASL::CSewWithZrl* sewWithZrl = nullptr;
    ASL::CTestZrlSensor* testZrlSensor = nullptr;
    ASL::CZrlVersions versions;
    ASL::CGetSensorData* sensor = nullptr;
    std::unique_ptr<ShaftOrderRecorder> orders;
    SensorRequester requester;
};

// Calls setStitchLength directly, which clamps. The message handler in the next test refuses such
// lengths instead.
TEST_F(SensorDataTest, StitchLengthsAreClampedToTheLimitsWithFixedTextsAndRepeatsChangeNothing)
{
    struct Case {
        std::uint32_t sent;
        float square;
        const char* error;
        // Running total over all cases, not a count for one case. The repeated 500 raises it from
        // 1 to 2 although the square stays 2.25, while 1500, already in force, leaves it at 2.
        std::size_t squareTraces;
    };
    // The texts name 1.0 and 4.0 mm whatever the limits: here 1.5 to 3.0 mm.
    load({{"ZRL_Stitch_Length_Min", "1500"}, {"ZRL_Stitch_Length_Max", "3000"}});
    // The squares are in square millimetres: 500 is raised to 1500 um, and 1.5 * 1.5 = 2.25; 9000
    // is cut to 3000 um, which gives 9.0.
    const Case cases[] = {
        {500, 2.25f, "StitchLength = 500um was sent. StitchLength min=1.0mm allowed.", 1},
        {500, 2.25f, "StitchLength = 500um was sent. StitchLength min=1.0mm allowed.", 2},
        {1500, 2.25f, nullptr, 2}, // equal to the length in force: nothing happens
        {2500, 6.25f, nullptr, 3},
        {9000, 9.0f, "StitchLength = 9000um was sent. StitchLength max=4.0mm allowed.", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const std::string sent = "StitchLength = " + std::to_string(c.sent) + "um was sent.";
        // Counted before and after the call, since 500 is sent twice and its lines from the first
        // time are still in the trace.
        const std::size_t sentBefore = countLines(sent);
        const std::size_t errorsBefore = countLines("Error/Default> " + sent);
        on([&] { sensor->setStitchLength(c.sent); });
        // The error line contains the "was sent." text as well, so a clamped length is found twice
        // and an accepted one once.
        EXPECT_EQ(countLines(sent) - sentBefore, c.error ? 2u : 1u);
        if (c.error != nullptr) {
            EXPECT_EQ(countLines(std::string("Error/Default> ") + c.error) - errorsBefore, 1u);
        }
        EXPECT_EQ(countLines("squareOfStitchLengthInCounts="), c.squareTraces);
        on([&] { EXPECT_FLOAT_EQ(sensor->getSquareOfStitchLength(), c.square); });
    }
}

// The message brings lengths from scripts and the PC too: one the regulator cannot use is refused
// whole, and the length in force stays; the limits themselves are taken.
TEST_F(SensorDataTest, AStitchLengthMessageOutsideTheLimitsIsRefusedAndTheLengthInForceStays)
{
    struct Case {
        std::uint32_t sent;
        // The length expected in force after the message, empty as long as none has been taken.
        std::optional<std::uint32_t> inForce;
        const char* error; // the Error line, or null when the length is taken
    };
    // The order matters, as each case starts from the length the one before left in force. Both
    // limits are tried with their neighbours: 999 and 4001 are refused, 1000 and 4000 are taken.
    const Case cases[] = {
        // Before any length: a 0 would be taken as the length in force and divided by.
        {0, std::nullopt,
         "CMsgASLSetStitchLength refused: StitchLength = 0um lies outside 1000 to 4000um; "
         "the stitch length in force stays unset"},
        {2500, 2500, nullptr},
        {0, 2500,
         "CMsgASLSetStitchLength refused: StitchLength = 0um lies outside 1000 to 4000um; "
         "the stitch length in force stays 2500um"},
        {999, 2500, "StitchLength = 999um lies outside"},
        {4001, 2500, "StitchLength = 4001um lies outside"},
        {4294967295u, 2500, "StitchLength = 4294967295um lies outside"},
        {4294964796u, 2500, "StitchLength = 4294964796um lies outside"}, // -2500 as the bits of the field
        {1000, 1000, nullptr},
        {4000, 4000, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const std::size_t errorsBefore = countLines("Error/Default> ");
        // The handler is called directly on the working thread, so its effect is complete when
        // on() returns and nothing has to be drained.
        on([&] {
            ASLI::CMsgASLSetStitchLength message(c.sent);
            sensor->onMsgASLSetStitchLength(&message);
        });
        on([&] { EXPECT_EQ(sensor->getStitchLength(), c.inForce); });
        if (c.error == nullptr) {
            EXPECT_EQ(countLines("Error/Default> "), errorsBefore);
        } else {
            // Exactly one error line per refusal. The text itself is looked for in the whole trace
            // and must be unique there, which the two cases of 0 um are only through their
            // endings, "unset" and "2500um".
            EXPECT_EQ(countLines("Error/Default> "), errorsBefore + 1);
            EXPECT_EQ(countLines(c.error), 1u);
        }
    }
    // The last length taken was 4000 um, so the square is 4.0 * 4.0.
    on([&] { EXPECT_FLOAT_EQ(sensor->getSquareOfStitchLength(), 16.0f); });
}

TEST_F(SensorDataTest, TheFilterTakesTheSampleOfBothAxesWithTheResolutions)
{
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUpFabric);
    on([&] {
        // The counts become -0.3 and 0.4 mm, and the sample is the length of that movement, 0.5
        // mm, whatever its sign.
        const float filtered = sensor->filterStep(-3.0f, 4.0f);
        // filterStep returns the mean over the filter length. With the other 15 places empty after
        // the reset that is 0.5 / 16 = 0.03125, so multiplying by the length gives the sample
        // back.
        EXPECT_FLOAT_EQ(filtered * static_cast<float>(sensor->getFilterLength()), 0.5f) << "sample 0.5, no boost";
        EXPECT_EQ(sensor->getFilterLength(), 16);
    });
}

TEST_F(SensorDataTest, AStartBoostGrowsWithThePauseAndBothFormulasAgreeAtTwoMillimetres)
{
    // The boost from the third resting telegram on, until the shot-mode filter length (8).
    for (const std::uint32_t length : {1000u, 2000u, 3000u}) {
        SCOPED_TRACE(length);
        prepareRun(length, false, ASL::CGetSensorData::eNeedleUpFabric);
        on([&] {
            // Written in single precision like the regulation itself, so that rounding stays
            // within what EXPECT_FLOAT_EQ accepts.
            const float increment = 1.0f * 0.03175f;
            const float base = 15.0f * 0.03175f;
            for (int rest = 1; rest <= 10; ++rest) {
                sensor->filterStep(0.0f, 0.0f);
                // Resting telegrams stop counting at 8, so the 9th and 10th leave the boost where
                // the 8th put it.
                const int counted = std::min(rest, 8);
                const float grown = static_cast<float>(counted) * 0.7f * increment + base;
                // At the third rest grown is 3 * 0.7 * 0.03175 + 0.47625 = 0.542925. That makes a
                // boost of about 0.181 for 1000 um and about 0.362 for 2000 and 3000 um.
                const float shortFormula = static_cast<float>(length) * grown / 3000.0f;
                // The long formula is the short one held at 2000 um, as 2000 / 3000 = 2 / 3. Above
                // 2 mm the boost therefore no longer grows with the stitch length.
                const float longFormula = grown * 2.0f / 3.0f;
                if (rest < 3) {
                    EXPECT_EQ(sensor->getBoost(), 0.0f) << rest;
                } else {
                    EXPECT_FLOAT_EQ(sensor->getBoost(), length < 2000 ? shortFormula : longFormula) << rest;
                    if (length == 2000) {
                        EXPECT_FLOAT_EQ(shortFormula, longFormula);
                    }
                }
            }
            // The first moving telegram counts with the boost, which then decays by the reduction.
            const float boost = sensor->getBoost();
            // Ten counts are a sample of 1.0 mm. At 2000 um the boost has reached about 0.436, so
            // the filter returns about 1.436 / 16 = 0.0898. The boost is below the reduction of
            // 1.0 and ends at 0, not below it.
            const float filtered = sensor->filterStep(10.0f, 0.0f);
            EXPECT_FLOAT_EQ(filtered, (1.0f + boost) / 16.0f);
            EXPECT_FLOAT_EQ(sensor->getBoost(), boost > 1.0f ? boost - 1.0f : 0.0f);
        });
    }
}

TEST_F(SensorDataTest, SpeedRequestsKeepTheHysteresisAndTheTooFastMessageComesEveryEleventhTelegram)
{
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUpFabric);
    on([&] {
        sensor->runMainDrive(30.0f); // below the minimum: 60
        // 65 is only 5 away from the 60 last ordered, so no order goes out, and the next request
        // is still compared with 60.
        sensor->runMainDrive(65.0f); // within the hysteresis of 10
        sensor->runMainDrive(70.9f); // truncated to 70: 10 away
        sensor->runMainDrive(500.0f);
    });
    EXPECT_EQ(takeOrders(), (SensorLog{"'' r0 s60", "'' r0 s70", "'' r0 s500"}));

    on([&] {
        // The first request reports too fast and orders the maximum of 1000. The next ten are cut
        // to the same speed and send nothing, and the twelfth repeats only the message.
        for (int i = 1; i <= 12; ++i) {
            sensor->runMainDrive(5000.0f);
        }
    });
    EXPECT_EQ(takeOrders(), (SensorLog{"too fast", "'' r0 s1000", "too fast"})) << "the 1st and the 12th";
    on([&] {
        // This is the thirteenth request in a row above the maximum, so it stays silent. The 900
        // after it ends the row, and the cadence starts afresh.
        sensor->runMainDrive(5000.0f);
        sensor->runMainDrive(900.0f);
        sensor->runMainDrive(5000.0f);
    });
    EXPECT_EQ(takeOrders(), (SensorLog{"'' r0 s900", "too fast", "'' r0 s1000"}))
        << "one telegram below the maximum lets the next one above send at once";
}

TEST_F(SensorDataTest, TheFirstSpeedRequestAfterAResetIsSentWhateverTheHysteresis)
{
    // A hysteresis of 5000 is wider than the whole speed range, so the order for 100 can only come
    // from the exception for the first request after a reset.
    load({{"cZRL_SPEED_CHANGE_HYSTERESIS", "5000"}, {"DecelerationBreakOn", "1"}});
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUpFabric);
    on([&] { sensor->runMainDrive(100.0f); });
    EXPECT_EQ(takeOrders(), SensorLog{"'' r1 s100"}) << "DecelerationBreakOn sets Rotations";
    // getLastRotation gives the speed last ordered, 100, and not the Rotations value of that
    // order, which is 1.
    EXPECT_EQ(ASL::CGetSensorData::getLastRotation(), 100u);
}

TEST_F(SensorDataTest, InContinuousModeOnlyTheFabricPhaseRegulatesAndTheOthersCountAsNotMoved)
{
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUp);
    on([&] { sensor->enableZrlSwitchOff(true); });
    struct Step {
        std::int16_t phase;
        int dx;
        const char* told;
    };
    // The order matters: the last step brings no movement and is still "done", because the samples
    // of the two earlier fabric steps are within the filter's 16 places.
    const Step steps[] = {
        {ASL::CGetSensorData::eNeedleUp, 20, "not moved"},  {ASL::CGetSensorData::eNeedleUpFabric, 20, "done"},
        {ASL::CGetSensorData::eNeedleUpFabric, 20, "done"}, {ASL::CGetSensorData::eNeedleDown, 20, "not moved"},
        {ASL::CGetSensorData::eNeedleUpFabric, 0, "done"}, // the filter still holds the movement
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.phase);
        on([&] { sensor->onPositionReached(step.phase); });
        EXPECT_EQ(move(step.dx, 0), step.told);
    }
    EXPECT_EQ(countLines("s received"), 5u);
    const SensorLog sent = takeOrders();
    ASSERT_FALSE(sent.empty());
    // Only the start of the order is compared: no window and no rotations mark a speed request,
    // while the speed itself depends on the filter.
    EXPECT_EQ(sent.front().rfind("'' r0 s", 0), 0u) << sent.front();

    // Resting fabric in the fabric phase: the filter empties and the requester hears it.
    std::string told;
    // Twenty resting telegrams are more than the 16 places of the filter, so every earlier
    // movement has left it by the end.
    for (int i = 0; i < 20; ++i) {
        told = move(0, 0);
    }
    EXPECT_EQ(told, "not moved");
}

TEST_F(SensorDataTest, InactiveTelegramsAreOnlyAcknowledgedAndWrongOnesRetried)
{
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUpFabric);
    on([&] { sensor->deactivate(); });
    // While inactive, the command does not even check the first character: a telegram that does
    // not begin with 's' is acknowledged like a good one.
    EXPECT_EQ(telegram("xyz"), "done");
    EXPECT_EQ(move(100, 100), "done");
    EXPECT_TRUE(takeOrders().empty()) << "nothing regulated";

    on([&] { sensor->activate(); });
    EXPECT_EQ(telegram("xyz"), "") << "retried: the requester is not told yet";
    EXPECT_EQ(countLines("ZRL-Command execution command CGetSensorData failed. First character:x"), 1u);
}

TEST_F(SensorDataTest, ShotModeSewsOneStitchPerStitchLengthAndChangesToContinuousWhenFast)
{
    // 1 mm stitches at 0.1 mm a count: 10 counts make a stitch.
    prepareRun(1000, true, ASL::CGetSensorData::eNeedleUp);
    on([&] { EXPECT_TRUE(sensor->isShotModeActive()); });
    // Three telegrams add up to 9 counts, or 0.9 mm, and are still short of the stitch. The fourth
    // makes 12 and triggers the one shot.
    for (int i = 0; i < 4; ++i) {
        move(3, 0);
    }
    EXPECT_EQ(takeOrders(), SensorLog{"'ASL_OneShot' r1 s400"}) << "12 counts reach 10 with no filtered movement";
    EXPECT_EQ(countLines("doOneShot"), 1u);

    // Fast movement in the fabric phase raises the filtered movement to the change-over threshold.
    on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleUpFabric); });
    bool continuous = false;
    // Stops at the first telegram that ends shot mode. The bound of 20 turns a change-over that
    // never comes into a failure instead of an endless loop.
    for (int i = 0; i < 20 && !continuous; ++i) {
        move(40, 0);
        on([&] { continuous = !sensor->isShotModeActive(); });
    }
    EXPECT_TRUE(continuous);
    EXPECT_EQ(countLines("Umschalten shotMode -> continuousMode"), 1u);
    const SensorLog sent = takeOrders();
    ASSERT_FALSE(sent.empty());
    // The last order is checked, as one-shot orders may stand before it from the telegrams ahead
    // of the change-over.
    EXPECT_EQ(sent.back().rfind("'' r0 s", 0), 0u) << sent.back();

    // Slow fabric at needle down goes back to shot mode with the needle stopped at the top.
    for (int i = 0; i < 20; ++i) {
        move(0, 0);
    }
    // Drops the speed orders sent while the filter emptied, so that the next comparison sees only
    // what the change back to shot mode sends.
    takeOrders();
    // Reaching needle down does not change the mode on its own here: the telegram that follows is
    // what evaluates the phase and sends the stop.
    on([&] { sensor->onPositionReached(ASL::CGetSensorData::eNeedleDown); });
    move(0, 0);
    EXPECT_EQ(takeOrders(), SensorLog{"'USC_NeedleStopTop' r0 s100"});
    // The trace is a fixed text and names USC_NeedleTop, while the window in the order is
    // USC_NeedleStopTop.
    EXPECT_EQ(countLines("Continuousmode: sendMsgUMSMoveToWindow(USC_NeedleTop, true, UMSI::eUMSDirection_Forth, "
                         "0, 100 ); "),
              1u);
    on([&] { EXPECT_TRUE(sensor->isShotModeActive()); });
}

TEST_F(SensorDataTest, ChangingTheShotModeWhileAReadIsArmedMovesTheShaft)
{
    prepareRun(2000, false, ASL::CGetSensorData::eNeedleUp);
    // execute() leaves the read waiting for the foot, which is the state in which a change of mode
    // acts on the shaft at once: to shot mode stops the needle at the top, back to continuous
    // orders the minimum speed of 60.
    on([&] {
        sensor->resetCounters();
        sensor->execute(&requester, executor.get());
        sensor->setShotMode(true);
        sensor->setShotMode(true); // no change: no order
        sensor->setShotMode(false);
    });
    EXPECT_EQ(takeOrders(), (SensorLog{"'USC_NeedleStopTop' r1 s100", "'' r0 s60"}));
    // One line for each real change; the repeated setShotMode(true) adds none.
    EXPECT_EQ(countLines("zrlIsActivelyRunning"), 2u);
    on([&] { EXPECT_EQ(sensor->getFilterLength(), 16); });
    foot.answer("s\0\0");
    ASSERT_TRUE(drain(thread));
}

TEST_F(SensorDataTest, AFilterLengthOutsideTheRingFailsTheLoad)
{
    struct Case {
        const char* element;
        const char* value;
        bool loads;
    };
    // Tries the values just outside the range, 0 and 21, for both modes, and one valid limit for
    // each.
    const Case cases[] = {
        {"cZRL_FILTER_DEFAULTLEN_MODE1", "0", false}, {"cZRL_FILTER_DEFAULTLEN_MODE1", "21", false},
        {"cZRL_FILTER_DEFAULTLEN_MODE2", "0", false}, {"cZRL_FILTER_DEFAULTLEN_MODE2", "21", false},
        {"cZRL_FILTER_DEFAULTLEN_MODE1", "1", true},  {"cZRL_FILTER_DEFAULTLEN_MODE2", "20", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.value);
        const std::string error =
            std::string("Error/Default> ASL_CGetSensorData: ") + c.element + " = " + c.value + " lies outside 1 to 20";
        const std::size_t before = countLines(error);
        // Uses tryLoad because load would abort the test on the refusals expected here.
        EXPECT_EQ(static_cast<bool>(tryLoad({{c.element, c.value}})), c.loads);
        EXPECT_EQ(countLines(error) - before, c.loads ? 0u : 1u);
    }
}

TEST_F(SensorDataTest, WithoutALoadedConfigurationTheFilterStaysInsideTheRing)
{
    on([&] {
        // Never given a configuration, so its filter length reads as 0. Choosing the mode reports
        // that and falls back to 1, the shortest length allowed.
        ASL::CGetSensorData unloaded;
        unloaded.setShotMode(false);
        EXPECT_EQ(unloaded.getFilterLength(), 1);
    });
    EXPECT_EQ(countLines("Error/Default> ASL_CGetSensorData: cZRL_FILTER_DEFAULTLEN_MODE1 = 0 lies outside 1 to 20"),
              1u);
}

// ---- Position notifications ----

class PhaseRecorder : public ASL::IPositionNotificationCB {
public:
    // Keeps the ids in the order of the calls, so a missing, extra or swapped notification shows
    // in the comparison.
    void onPositionReached(std::int16_t id) override { ids.push_back(id); }
    std::vector<std::int16_t> ids;
};

TEST_F(SensorDataTest, APositionNotificationCallsWithItsIdWhenItsWindowIsEntered)
{
    PhaseRecorder phases;
    std::unique_ptr<ASL::CPositionNotification> up;
    std::unique_ptr<ASL::CPositionNotification> down;
    on([&] {
        up = std::make_unique<ASL::CPositionNotification>("ASL_NeedlePositionUp", &phases, 0);
        down = std::make_unique<ASL::CPositionNotification>("ASL_NeedlePositionDown", &phases, 2);
        EXPECT_TRUE(up->resolveRelations());
        up->registerWindow();
        down->registerWindow();
    });
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender reports;
    on([&] {
        // The flag tells entering (true) from leaving (false). Of the four reports only the first
        // and third call back: the second leaves its window, and no notification is registered for
        // the fourth.
        reports.send("ASL_NeedlePositionUp", true, 1, 0);
        reports.send("ASL_NeedlePositionUp", false, 1, 0);
        reports.send("ASL_NeedlePositionDown", true, 1, 0);
        reports.send("ASL_NeedlePositionUpFabric", true, 1, 0);
    });
    ASSERT_TRUE(drain(thread));
    on([&] { EXPECT_EQ(phases.ids, (std::vector<std::int16_t>{0, 2})); });

    on([&] {
        // Unregistering and reporting in the same go shows that it takes effect at once: the id 2
        // is not added a second time.
        down->unregisterWindow();
        reports.send("ASL_NeedlePositionDown", true, 1, 0);
    });
    ASSERT_TRUE(drain(thread));
    on([&] {
        EXPECT_EQ(phases.ids, (std::vector<std::int16_t>{0, 2})) << "unregistered";
        // Destroyed on the working thread they were created on, and before the recorder they point
        // to goes out of scope.
        up.reset();
        down.reset();
    });
}

} // namespace
