// A start refused by its condition set in the real program, and what releases it. A PC-link script
// announces a needle 6 mm wide, as the needle loader would, and selects the narrow presser foot 1D,
// as the screen asks the presser-foot loader: the sewing-tool handler, which follows the foot's
// width range, reports "AdequateSewingTool" violated, an item of the start sets "USC_Default" and
// "SWC_SewingMode". The pedal starts nothing: the sewing controller's upper-shaft control confirms
// the start to the manual speed sensor, checks its start set "SWC_SewingMode", which the condition
// checks answer as violated after reporting the violated item (the screen's prompt), and answers
// the sensor with a stop. The user mends the cause by selecting the fitting foot 1C again, and the
// next press runs the shaft. The user's confirmation does not release this start: the item did
// not ask for one.
#include "app/tests/AppTestSupport.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A namespace of its own: the unity build puts this file beside other end-to-end tests whose
// helpers have the same names.
namespace startrefusal {
namespace {

using namespace std::chrono_literals;
using apptest::element;
using apptest::checkSet;
using apptest::itemIsFulfilled;
using apptest::needleWidth;
using apptest::pedal;
using apptest::selectFoot;
using apptest::RunningProgram;

// The message gateway's port that forwards the machine's messages of registered classes.
constexpr std::uint8_t kForwardPort = 5;
// The manual speed sensor's trace of a pedal reading at rest.
constexpr const char* kPedalAtRest = "FCS value: 0 range: 0(";

// The text of the element in a forwarded message; none when it is not there.
std::optional<std::string> fieldOf(const std::string& message, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const std::size_t at = message.find(open);
    const std::size_t end = at == std::string::npos ? at : message.find("</" + name + ">", at);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    std::string text = message.substr(at + open.size(), end - at - open.size());
    while (!text.empty() && (text.back() == ' ' || text.back() == '"')) text.pop_back();
    while (!text.empty() && (text.front() == ' ' || text.front() == '"')) text.erase(0, 1);
    return text;
}

bool isOfClass(const std::string& message, const char* className)
{
    return message.find(std::string("TYPE=\"") + className + "\"") != std::string::npos;
}

// The user's confirmation of the item, as the screen sends it.
std::string confirm(const char* item)
{
    return element("CCmdMsg", "<Message TYPE=\"CMsgCCVConditionItemUserConfirmed\"><ConditionItemName>\"" +
                                  std::string(item) + "\"</ConditionItemName></Message>");
}

// What the condition checks and the upper-shaft control told the screen and the manual speed
// sensor, in the order the gateway forwarded it.
struct StartAnswers {
    std::vector<std::string> violatedItems; // CMsgCCVConditionItemViolated
    std::vector<std::string> setResults;    // CMsgCCVConditionSetResult, "<set> <Ok>"
    std::vector<std::string> sensorResults; // CMsgMSSResult, its State

    void take(const std::string& message)
    {
        if (isOfClass(message, "CMsgCCVConditionItemViolated")) {
            violatedItems.push_back(fieldOf(message, "ConditionItemName").value_or("?"));
        } else if (isOfClass(message, "CMsgCCVConditionSetResult")) {
            setResults.push_back(fieldOf(message, "ConditionName").value_or("?") + " " +
                                 fieldOf(message, "Ok").value_or("?"));
        } else if (isOfClass(message, "CMsgMSSResult")) {
            sensorResults.push_back(fieldOf(message, "State").value_or("?"));
        }
    }
};

class StartRefusalEndToEnd : public ::testing::Test {
protected:
    // The pedal pressed to half and released: the emulated foot control moved as the control
    // window moves it, or the manual speed sensor's requests sent by script.
    void press()
    {
        if (realPedal) {
            ASSERT_TRUE(
                program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControl", 200)));
        } else {
            ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0) + pedal(1, 50))) << program.output();
        }
    }
    // The manual speed sensor reads the emulated pedal only every 200 ms: a release that the next
    // press follows sooner is never seen, and the sensor rightly waits on for the pedal at rest.
    // A foot rests longer than that; the release waits until the sensor has seen it.
    void release()
    {
        if (realPedal) {
            const std::size_t seen = apptest::occurrences(program.output(), kPedalAtRest);
            ASSERT_TRUE(program.pc.sendText(apptest::kGatewaySendPort, apptest::controlWindowChange("FootControl", 0)));
            const auto deadline = std::chrono::steady_clock::now() + 20s;
            while (apptest::occurrences(program.output(), kPedalAtRest) == seen &&
                   std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(20ms);
            }
            ASSERT_GT(apptest::occurrences(program.output(), kPedalAtRest), seen) << program.output();
        } else {
            ASSERT_TRUE(program.scriptSucceeds(pedal(0, 0))) << program.output();
        }
    }
    // Takes the forwarded messages until a while after the sensor was answered with a stop after
    // a start, or until the bound passed.
    StartAnswers answersToAStart(std::chrono::seconds bound)
    {
        StartAnswers answers;
        const auto deadline = std::chrono::steady_clock::now() + bound;
        std::optional<std::chrono::steady_clock::time_point> stopped;
        while (std::chrono::steady_clock::now() < (stopped ? *stopped + 2s : deadline)) {
            if (std::optional<std::string> message = program.pc.receiveText(kForwardPort, 500ms)) {
                answers.take(*message);
            }
            const std::vector<std::string>& states = answers.sensorResults;
            const auto started = std::find(states.begin(), states.end(), "1");
            if (!stopped && started != states.end() && std::find(started, states.end(), "0") != states.end()) {
                stopped = std::chrono::steady_clock::now();
            }
        }
        return answers;
    }
    // Has the gateway forward the answers to a start, and waits until it does: the gateway takes
    // the registrations on its own thread, which may lag behind the scripts.
    void forwardTheAnswers()
    {
        for (const char* name : {"CMsgCCVConditionItemViolated", "CMsgCCVConditionSetResult", "CMsgMSSResult"}) {
            ASSERT_TRUE(program.pc.sendText(kForwardPort, std::string("<Register> 1 </Register>\r\n<MessageName> \"") +
                                                              name + "\" </MessageName>\r\n"));
        }
        bool forwarding = false;
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!forwarding && std::chrono::steady_clock::now() < deadline) {
            static_cast<void>(program.scriptSucceeds(checkSet("SWC_SewingMode")));
            forwarding = program.pc.receiveText(kForwardPort, 1s).has_value();
        }
        ASSERT_TRUE(forwarding) << program.output();
        while (program.pc.receiveText(kForwardPort, 1s).has_value()) {
        }
    }
    void refusedUntilTheFittingFootIsBack();

    bool realPedal = false;
    apptest::TemporaryFolder folder;
    RunningProgram program{folder / "machine", {"--trace", "USC=Info", "--trace", "MSSZB2=Info"}};
};

// A needle 6 mm wide, as the needle loader announces it, fits the standard foot 1C but not the
// narrow foot 1D that the user then selects: "AdequateSewingTool" is violated.
void StartRefusalEndToEnd::refusedUntilTheFittingFootIsBack()
{
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(apptest::subscribeParameter(program.pc, apptest::kCurrentSpeedId));
    ASSERT_TRUE(apptest::waitUntilPedalReady(program));

    if (!realPedal) {
        // The pedal's key sense would make the safety circuit active; the PC says so instead.
        ASSERT_TRUE(apptest::activateSafetyCircuit(program));
    }
    ASSERT_TRUE(program.scriptSucceeds(needleWidth(-3.0, 3.0))) << program.output();
    ASSERT_TRUE(program.scriptSucceeds(selectFoot("1D"))) << program.output();
    ASSERT_TRUE(program.scriptAnswersWithin(itemIsFulfilled("AdequateSewingTool"), false, 20s)) << program.output();
    EXPECT_FALSE(program.scriptSucceeds(checkSet("USC_Default"))) << program.output();
    ASSERT_NO_FATAL_FAILURE(forwardTheAnswers());

    // The start is confirmed to the sensor, the start set "SWC_SewingMode" of the sewing
    // controller's control is checked, the checks report the violated item for the screen's
    // prompt and answer the set as violated, and the control answers the sensor with a stop.
    ASSERT_NO_FATAL_FAILURE(press());
    const StartAnswers refused = answersToAStart(30s);
    std::optional<double> speed = apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 100, 2000, 3s);
    EXPECT_FALSE(speed.has_value() && *speed >= 100) << "the shaft must not start\n" << program.output();
    EXPECT_FALSE(refused.violatedItems.empty() || refused.violatedItems.front() != "AdequateSewingTool")
        << ::testing::PrintToString(refused.violatedItems) << "\n"
        << program.output();
    EXPECT_EQ(refused.setResults, std::vector<std::string>{"SWC_SewingMode 0"}) << program.output();
    EXPECT_EQ(refused.sensorResults, (std::vector<std::string>{"1", "0"})) << program.output();
    ASSERT_NO_FATAL_FAILURE(release());
    // The user's confirmation, sent by script as the screen sends it, does not fulfil an item that
    // did not ask for one.
    ASSERT_TRUE(program.scriptSucceeds(confirm("AdequateSewingTool"))) << program.output();
    EXPECT_FALSE(program.scriptSucceeds(checkSet("SWC_SewingMode"))) << program.output();

    // The user mends the cause with the fitting foot: the next press runs the shaft.
    ASSERT_TRUE(program.scriptSucceeds(selectFoot("1C"))) << program.output();
    ASSERT_TRUE(program.scriptAnswersWithin(checkSet("SWC_SewingMode"), true, 20s)) << program.output();
    ASSERT_NO_FATAL_FAILURE(press());
    // How fast it runs is the pedal's and the stitch's affair (see PedalEndToEndTest.cpp).
    EXPECT_TRUE(apptest::waitForPublishedValue(program.pc, apptest::kCurrentSpeedId, 100, 1100, 20s).has_value())
        << program.output();
    ASSERT_NO_FATAL_FAILURE(release());
    ASSERT_TRUE(apptest::waitForStandstill(program.pc, 20s)) << program.output();

    const std::string output = program.output();
    for (const char* failure : {"USC/Error", "MSSZB2/Error", "CCV/Error", "SW Failure"}) {
        EXPECT_EQ(output.find(failure), std::string::npos) << failure << "\n" << output;
    }
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

TEST_F(StartRefusalEndToEnd, AViolatedStartSetRefusesThePedalUntilTheUserMendsTheCause)
{
    refusedUntilTheFittingFootIsBack();
}

// The same with the emulated foot control moved as the control window moves it.
TEST_F(StartRefusalEndToEnd, TheEmulatedFootControlIsRefusedUntilTheUserMendsTheCause)
{
    realPedal = true;
    refusedUntilTheFittingFootIsBack();
}

} // namespace
} // namespace startrefusal
