// The speed calibration's script commands: recording calibration points from the announced law
// and the measured speed, the line through two points as the new factor and offset (with the
// truncation of whole-number arithmetic), and the 55-rpm value's steps.
#include "drives/UMSI/CCmdUMSCalibration55rpm.h"
#include "drives/UMSI/CCmdUMSCalibrationCalculate.h"
#include "drives/UMSI/CCmdUMSCalibrationGetSpeed.h"
#include "drives/UMSI/UmsiTrace.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiSessionFixture.h"
#include "framework/testsupport/TraceCapture.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/testsupport/ChangeRequests.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Words = std::vector<std::string>;

// The ids are written out again rather than taken from UmsiCalibration.h, so an id changed there
// no longer matches what these tests announce and expect.
constexpr std::uint16_t k55Rpm = 290;
constexpr std::uint16_t kFactor = 266;
constexpr std::uint16_t kOffset = 265;
constexpr std::uint16_t kDivisor = 267;
constexpr std::uint16_t kCurrentSpeed = 158;

// The owner of the calibration set: announces values and notes each change request as
// "<id>=<value>".
class CalibrationSet : public partest::ChangeRequests {
public:
    // Names the three parameters the tests expect change requests for; the divisor and the current
    // speed are only announced.
    CalibrationSet() : partest::ChangeRequests({k55Rpm, kFactor, kOffset}) {}
    void announce(std::uint16_t id, std::int32_t value)
    {
        m_changed.send(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
    }
    Words take()
    {
        return takeLines([](const PARI::ParameterConstPtr& parameter) {
            return std::to_string(parameter->getId()) + "=" +
                   std::to_string(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
        });
    }

private:
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender m_changed;
};

class UmsiCalibration : public cmditest::CommandSession {
protected:
    void SetUp() override
    {
        cmditest::CommandSession::SetUp();
        // The set is made on the peer thread and reset on it in TearDown, so it begins and ends on
        // the thread that sends its announcements.
        ASSERT_TRUE(runOn(peerThread, [this] { set = std::make_unique<CalibrationSet>(); }));
    }
    void TearDown() override
    {
        // The commands end while the set still exists, and the set goes while the peer thread can
        // still run the reset.
        endCommands();
        runOn(peerThread, [this] { set.reset(); });
        cmditest::CommandSession::TearDown();
    }
    // The command's outcome, and the change requests it made.
    std::pair<Words, Words> run(std::unique_ptr<CMDI::ICmd> command, const std::string& attributes)
    {
        auto& outcome = start(std::move(command), attributes);
        EXPECT_TRUE(outcome.waitForCount(1));
        // The outcome may come before the requests have reached the peer thread. Without this
        // wait, take could miss a request, which would then turn up in the next run's result.
        settle();
        return {outcome.words(), set->take()};
    }
    void announce(const std::map<std::uint16_t, std::int32_t>& values)
    {
        ASSERT_TRUE(runOn(peerThread, [&] {
            // The map iterates by key, so the values go out by ascending id, 158 before 265,
            // whatever their order in the braces.
            for (const auto& [id, value] : values) {
                set->announce(id, value);
            }
        }));
        settle();
    }
    std::map<std::string, double> variables()
    {
        std::map<std::string, double> all;
        EXPECT_TRUE(runOn(sessionThread, [&] {
            // A session may have no variable context yet; the map then stays empty.
            if (auto* context = session->getVariableContext(false)) {
                // Only the points called low and high are looked up, so a test that uses other
                // names sees nothing of them here.
                for (const char* name :
                     {"low_refspeed", "low_realspeed", "low_dac", "high_refspeed", "high_realspeed", "high_dac"}) {
                    double value = 0;
                    // A variable that is not set is left out of the map instead of appearing as 0,
                    // so comparing whole maps also proves that nothing else of the six was set.
                    if (context->getVariable(name, value)) {
                        all[name] = value;
                    }
                }
            }
        }));
        return all;
    }
    void setVariables(const std::map<std::string, double>& values)
    {
        ASSERT_TRUE(runOn(sessionThread, [&] {
            for (const auto& [name, value] : values) {
                session->getVariableContext(true)->setVariable(name, value);
            }
        }));
    }
    static std::string getSpeed(const char* name, std::int32_t refSpeed)
    {
        // In the script form a text value stands in quotation marks inside its element, while a
        // number stands bare.
        return std::string("<Name>\"") + name + "\"</Name><RefSpeed>" + std::to_string(refSpeed) + "</RefSpeed>";
    }
    static std::string calculate(const char* first, const char* second)
    {
        return std::string("<Name1>\"") + first + "\"</Name1><Name2>\"" + second + "\"</Name2>";
    }

    // Announcements are sent from the peer thread, while take is called from the test's own
    // thread.
    std::unique_ptr<CalibrationSet> set;
};

TEST_F(UmsiCalibration, TwoPointsGiveTheLineThroughThemInEitherOrder)
{
    // With these values the law gives (200 * 3000 + 300000) / 1000 = 900 at 300 rpm and (700 *
    // 3000 + 300000) / 1000 = 2400 at 800 rpm, the two outputs expected below.
    announce({{kFactor, 3000}, {kOffset, 300000}, {kDivisor, 1000}, {kCurrentSpeed, 300}});
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("low", 300)).first, Words({"ok"}));
    announce({{kCurrentSpeed, 800}});
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("high", 800)).first, Words({"ok"}));
    const std::map<std::string, double> points = {{"low_refspeed", 300},  {"low_realspeed", 300},  {"low_dac", 900},
                                                  {"high_refspeed", 800}, {"high_realspeed", 800}, {"high_dac", 2400}};
    EXPECT_EQ(variables(), points);

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    // The trace starts at level Warning, at which the calibration's figures would not appear in
    // the capture.
    UMSI::g_umsiTrace.setLevel(TCSI::kTraceInfo);
    // The line through the points gives back the announced law: factor (2400 - 900) * 1000 / (800
    // - 300) = 3000 and offset 900 * 1000 - 200 * 3000 = 300000. Swapping the points turns both
    // differences negative and leaves the quotient as it is.
    for (const auto& [first, second] : {std::pair{"low", "high"}, std::pair{"high", "low"}}) {
        SCOPED_TRACE(first);
        const auto [outcome, requests] =
            run(std::make_unique<UMSI::CCmdUMSCalibrationCalculate>(), calculate(first, second));
        EXPECT_EQ(outcome, Words({"ok"}));
        EXPECT_EQ(requests, Words({"266=3000", "265=300000"})) << "factor first, then offset";
    }
    // The trace object is global, so a level left at Info would carry over into later tests.
    UMSI::g_umsiTrace.resetLevel();
    const std::string traced = capture.text();
    EXPECT_NE(traced.find("Calibrationdata: realSpeed1: 300 realSpeed2: 800"), std::string::npos) << traced;
    EXPECT_NE(traced.find("                 factor: 3000 offset: 300000"), std::string::npos) << traced;

    // A factor that does not divide evenly is truncated, and the offset takes the truncated one.
    setVariables({{"a_dac", 1000}, {"a_realspeed", 310}, {"b_dac", 2400}, {"b_realspeed", 790}});
    // The factor is 1400 * 1000 / 480 = 2916.67, cut to 2916. Point b then gives the offset
    // 2400000 - 690 * 2916 = 387960; point a would give 387640, so the expected value also pins
    // down which point is used.
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationCalculate>(), calculate("b", "a")).second,
              Words({"266=2916", "265=387960"}));
}

TEST_F(UmsiCalibration, CalculateRequestsNothingWithoutTwoDistinctRecordedPoints)
{
    // The divisor is announced so that its absence cannot be the reason for the failures below.
    announce({{kDivisor, 1000}});
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationCalculate>(), calculate("a", "b")),
              std::make_pair(Words({"failed"}), Words{}))
        << "the session has no variables";
    struct Case {
        const char* name;
        std::map<std::string, double> points;
    };
    // Equal outputs would make the factor 0, and equal speeds would divide by 300 - 300 = 0. The
    // last two cases each leave one value of a point unset.
    const Case cases[] = {
        {"same output", {{"a_dac", 900}, {"a_realspeed", 300}, {"b_dac", 900}, {"b_realspeed", 800}}},
        {"same speed", {{"a_dac", 900}, {"a_realspeed", 300}, {"b_dac", 2400}, {"b_realspeed", 300}}},
        {"a speed missing", {{"a_dac", 900}, {"b_dac", 2400}, {"b_realspeed", 800}}},
        {"an output missing", {{"a_dac", 900}, {"a_realspeed", 300}, {"b_realspeed", 800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Variables live in the session, so each case needs a fresh one: otherwise a_realspeed
        // from the case before would fill the gap in "a speed missing". The commands go first
        // because they were started with the old session.
        ASSERT_TRUE(runOn(sessionThread, [this] {
            commands.clear();
            callbacks.clear();
            session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        }));
        setVariables(c.points);
        EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationCalculate>(), calculate("a", "b")),
                  std::make_pair(Words({"failed"}), Words{}));
    }
}

TEST_F(UmsiCalibration, GetSpeedOverwritesItsPointAndRefusesADivisorOfZero)
{
    announce({{kFactor, 3000}, {kOffset, 300000}, {kDivisor, 1000}, {kCurrentSpeed, 290}});
    // The outcome does not matter here; this run only records the point that the next one
    // overwrites.
    run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("low", 300));
    announce({{kCurrentSpeed, 410}});
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("low", 400)).first, Words({"ok"}));
    // The output follows the reference speed and not the measured one: (300 * 3000 + 300000) /
    // 1000 = 1200, where 410 rpm would give 1230.
    EXPECT_EQ(variables(),
              (std::map<std::string, double>{{"low_refspeed", 400}, {"low_realspeed", 410}, {"low_dac", 1200}}));

    // Below 100 rpm the division truncates toward zero: (-99 * 3000 + 1500) / 1000 = -295.5.
    announce({{kOffset, 1500}});
    run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("low", 1));
    // Rounding down instead of toward zero would give -296.
    EXPECT_EQ(variables().at("low_dac"), -295);

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    announce({{kDivisor, 0}});
    // The point is called high because this test has not recorded it before, so any high_dac found
    // afterwards would come from this run.
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibrationGetSpeed>(), getSpeed("high", 800)).first,
              Words({"failed"}));
    EXPECT_EQ(variables().count("high_dac"), 0U) << "no variable is set";
    // The text is polled for, since the trace may reach the console later than the outcome reaches
    // the test.
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return capture.text().find("SRC_CALIBRATION_SPEED_DIVISOR is 0") != std::string::npos;
    })) << capture.text();
}

TEST_F(UmsiCalibration, The55RpmValueMovesByItsIncrement)
{
    // This run has to come before the announcement below, which gives the parameter a last value.
    EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibration55rpm>(), "<Increment>1</Increment>"),
              std::make_pair(Words({"failed"}), Words{}))
        << "never announced";
    announce({{k55Rpm, 3070}});
    // Each expected request counts from the announced 3070 and not from the request before it: 25
    // gives 3095, whereas adding up all the increments would give 3092.
    const struct {
        std::int32_t increment;
        const char* request;
    } cases[] = {{-3, "290=3067"}, {0, "290=3070"}, {25, "290=3095"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.increment);
        EXPECT_EQ(run(std::make_unique<UMSI::CCmdUMSCalibration55rpm>(),
                      "<Increment>" + std::to_string(c.increment) + "</Increment>"),
                  std::make_pair(Words({"ok"}), Words({c.request})));
    }
}

} // namespace
