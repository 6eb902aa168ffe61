// The PC's parameter protocol on port 1 of the real program: the PC subscribes to a parameter and
// receives its value at once and at every change (the changes are announced through the message
// gateway on port 6, as the public parameter sets announce them), cancels the subscription, asks
// for a change, which leaves the program as a change request of the parameter in its dictionary
// type, and sends an unknown command, which is traced as an Error and not answered. A burst of
// subscriptions to every id is answered whole. A change of a parameter of a public set reaches the
// set, and a saved value is there after a restart; the saved value of a parameter that the EEPROM
// keeps reaches the EEPROM image, which the next start reads at once.
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "app/tests/TemporaryFolder.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "host_link/MGC/MgcText.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLA/CEepromDevice.h"
#include "platform/testsupport/ImageWords.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/ISerContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kParameterPort = 1;

constexpr std::int32_t kLong = 2;    // EBY_MAX_SPEED, long
constexpr std::int32_t kFloat = 113; // SEW_BASELINE_POSITION, float

std::string command(std::initializer_list<std::int32_t> fields)
{
    return pclink::encodeSignedValues(fields);
}

// What the PC sends to the gateway's port 6 to have a message sent inside the machine.
class GatewayRequest : public SERI::IComplexType {
public:
    const char* getName() const override { return "CMessageSender"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::CComplexAttribute attribute("Message", &message, MSGI::IMsgFactory::IMsgFactoryNotPooled::getInstance());
        context.addComplex(attribute);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}

    MMU::CRcPtr<MSGI::IMessage> message;
};

// The gateway's text of a changed message for the parameter with the value.
std::string changedText(std::int32_t id, PARI::CVariant* value)
{
    GatewayRequest request;
    PARI::ParameterPtr parameter(new PARI::CParameter(static_cast<std::uint16_t>(id), PARI::VariantPtr(value)));
    request.message =
        MMU::CRcPtr<MSGI::IMessage>(new PARI::CMsgPARParameterChanged(PARI::ParameterConstPtr(parameter)));
    return MGC::writeAttributes(request);
}

// The texts after each "Send " of the controller's Info traces, in order.
std::vector<std::string> sentTraces(const std::string& output)
{
    const std::string mark = "PAC/Info/Default> Send ";
    std::vector<std::string> texts;
    for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        texts.push_back(output.substr(start, output.find('\n', start) - start));
    }
    return texts;
}

class ParameterControllerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test builds parameters and messages, which come from the pools.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        program = std::make_unique<apptest::RunningProgram>((folder.path() / "machine").string(),
                                                            std::vector<std::string>{"--trace", "PAC=Info", "--trace",
                                                                                     "CMsgPARChangeParameter=Info",
                                                                                     "--trace", "SWC=Info"});
        // The initial setup stays open until a test answers it: answered, it saves the settings,
        // and a test here decides when they are saved.
        ASSERT_TRUE(program->start(true, false));
    }
    // The sewing controller loads the start-up stitch in Sewing, which the sewing UI selects once
    // the initial setup is answered, and publishes its parameters, among them
    // SEW_BASELINE_POSITION (0, the stitch has no descender): waited for, so that this publication
    // does not come among the values a test announces.
    bool startUpStitchPublished()
    {
        if (!program->answerInitialSetup()) {
            return false;
        }
        return kvdtest::waitUntil(
            [&] {
                const std::string output = program->output();
                const std::size_t selected = output.find(apptest::loadedStitch("Straight stitch"));
                return selected != std::string::npos &&
                       output.find("parameter queue published with", selected) != std::string::npos;
            },
            60s);
    }
    void TearDown() override
    {
        if (program != nullptr) {
            program->expectOrderlyEnd();
        }
        OSSI::IOSServiceMGR::deleteInstance();
    }

    // Has the gateway send the changed message inside the machine, and waits for its answer.
    void announce(std::int32_t id, PARI::CVariant* value)
    {
        ASSERT_TRUE(program->pc.sendText(apptest::kGatewaySendPort, changedText(id, value)));
        std::optional<std::string> reply = program->pc.receiveText(apptest::kGatewaySendPort);
        ASSERT_TRUE(reply.has_value()) << program->output();
        ASSERT_NE(reply->find("CMsgPARParameterChanged"), std::string::npos) << *reply;
    }
    // Asks the program to save the parameter and ends it in order once the save request is on its
    // way to the set's thread, which handles it before it ends; then checks what the ended run
    // left (whileEnded) and starts the program again on the same root with the arguments.
    void saveAndRestart(std::int32_t id, const std::function<void()>& whileEnded = {},
                        std::vector<std::string> arguments = {})
    {
        ASSERT_TRUE(program->pc.send(kParameterPort, command({5, id})));
        ASSERT_TRUE(kvdtest::waitUntil([&] {
            return program->output().find("Save Parameter " + std::to_string(id)) != std::string::npos;
        })) << program->output();
        program->expectOrderlyEnd();
        if (whileEnded) {
            whileEnded();
        }
        program = std::make_unique<apptest::RunningProgram>((folder.path() / "machine").string(), std::move(arguments));
        ASSERT_TRUE(program->start(true, false));
    }
    std::optional<std::string> nextValue(std::chrono::milliseconds wait = kvdtest::kWaitBound)
    {
        return program->pc.receiveText(kParameterPort, wait);
    }

    // What the PC received on port 1 and what the controller traced as sent meanwhile.
    struct Exchange {
        std::vector<std::string> answers;
        std::vector<std::string> traced;
    };
    // Reads answers until none came for the quiet time and none that the controller traced is
    // still owed. An owed answer is awaited for the whole bound; one that does not come ends the
    // reading, and so do answers that never stop (a value that keeps changing).
    Exchange answersUntilQuiet(std::chrono::milliseconds quiet)
    {
        Exchange exchange;
        const auto deadline = std::chrono::steady_clock::now() + kvdtest::kWaitBound;
        for (;;) {
            if (exchange.answers.size() >= exchange.traced.size()) {
                exchange.traced = sentTraces(program->output());
            }
            const bool owed = exchange.answers.size() < exchange.traced.size();
            std::optional<std::string> answer = nextValue(owed ? kvdtest::kWaitBound : quiet);
            if (answer) {
                exchange.answers.push_back(*answer);
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "the answers did not stop\n" << program->output();
                    return exchange;
                }
                continue;
            }
            // The trace of an answer may still be on its way through the program's output.
            kvdtest::waitUntil([&] { return sentTraces(program->output()).size() >= exchange.answers.size(); });
            exchange.traced = sentTraces(program->output());
            // Traced during the quiet wait: that answer is owed now.
            if (owed || exchange.traced.size() <= exchange.answers.size()) {
                return exchange;
            }
        }
    }

    apptest::TemporaryFolder folder;
    std::unique_ptr<apptest::RunningProgram> program;
};

TEST_F(ParameterControllerEndToEnd, SubscriberGetsTheValueAtOnceAndAtEveryChangeUntilItCancels)
{
    ASSERT_TRUE(startUpStitchPublished()) << program->output();
    announce(kLong, new PARI::CVariant(std::int32_t{1200}));
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kLong})));
    EXPECT_EQ(nextValue(), "4 2 1200") << program->output();
    announce(kLong, new PARI::CVariant(std::int32_t{850}));
    EXPECT_EQ(nextValue(), "4 2 850") << program->output();

    // The float has the start-up stitch's value: the subscriber gets it at once.
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kFloat})));
    EXPECT_EQ(nextValue(), "4 113 0.000000") << program->output();
    announce(kFloat, new PARI::CVariant(2.5f));
    EXPECT_EQ(nextValue(), "4 113 2.500000") << program->output();

    // Cancelled: the next change of the long sends nothing, the float's still does.
    ASSERT_TRUE(program->pc.send(kParameterPort, command({2, kLong})));
    // The commands of port 1 are handled in order: once the float's value comes again, the
    // cancellation is done (the announcements take another way and could overtake it).
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kFloat})));
    EXPECT_EQ(nextValue(), "4 113 2.500000") << program->output();
    announce(kLong, new PARI::CVariant(std::int32_t{900}));
    announce(kFloat, new PARI::CVariant(-0.125f));
    EXPECT_EQ(nextValue(), "4 113 -0.125000") << program->output();
    EXPECT_EQ(nextValue(500ms), std::nullopt) << program->output();
    program->expectStillInSewing();
}

TEST_F(ParameterControllerEndToEnd, ChangeRequestLeavesInTheDictionaryTypeAndAnUnknownCommandIsAnErrorWithoutAnswer)
{
    ASSERT_TRUE(program->pc.send(kParameterPort, command({3, kFloat, 5})));
    ASSERT_TRUE(program->pc.send(kParameterPort, command({4, kFloat})));
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, 616})));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return program->output().find("Parameter id out of range") != std::string::npos;
    })) << program->output();
    const std::string output = program->output();
    EXPECT_NE(output.find("PAC/Info/Default> Change Parameter 113 to Value 5"), std::string::npos) << output;
    EXPECT_NE(output.find("SEW_BASELINE_POSITION=5.0"), std::string::npos) << "sent as a float\n" << output;
    EXPECT_NE(output.find("PAC/Error/Default> unknown command 4"), std::string::npos) << output;
    EXPECT_EQ(nextValue(500ms), std::nullopt) << "no answer to any command";
    program->expectStillInSewing();
}

TEST_F(ParameterControllerEndToEnd, ABurstSubscribingToEveryIdGetsEveryAnswerAndNoPoolRunsEmpty)
{
    ASSERT_TRUE(startUpStitchPublished()) << program->output();
    // Values for the first ids, so that many subscriptions have an answer.
    for (std::int32_t id = 1; id <= 120; ++id) {
        announce(id, new PARI::CVariant(id * 3));
    }
    std::string burst;
    for (std::int32_t id = 0; id <= PARI::CParameter::kMaxId; ++id) {
        burst += pclink::encodeMessage(kParameterPort, command({1, id}));
    }
    ASSERT_TRUE(program->pc.sendRaw(burst));

    // Every command is handled, and every answer it traced reaches the PC, in order.
    const std::size_t commands = PARI::CParameter::kMaxId + 1;
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        return apptest::occurrences(program->output(), "Start listen Parameter ") == commands;
    })) << program->output();
    // Besides the answers to the subscriptions, a value that changes meanwhile is sent again: the
    // machine may still be settling from its start. The motor current's average, for one, fills
    // from an empty ring in its first ten samples, a second after the drive's start-up, and the
    // presser foot is recognised once its code was clocked in.
    const Exchange exchange = answersUntilQuiet(300ms);
    EXPECT_EQ(exchange.answers, exchange.traced);
    EXPECT_GE(exchange.answers.size(), 100u) << program->output();
    // One answer a subscription while the value stays: an id answered again has another value.
    // Except the pattern's and combination's overall sizes: the sewing controller writes them anew
    // with every stitch snapshot, and each write is published, changed or not.
    const std::set<std::string> restated = {"4 327", "4 552", "4 553", "4 554"};
    std::map<std::string, std::string> lastValues;
    for (const std::string& answer : exchange.answers) {
        const std::size_t valueAt = answer.find(' ', answer.find(' ') + 1);
        ASSERT_NE(valueAt, std::string::npos) << answer;
        if (restated.count(answer.substr(0, valueAt)) > 0) {
            continue;
        }
        const auto [last, first] = lastValues.try_emplace(answer.substr(0, valueAt), answer.substr(valueAt + 1));
        if (!first) {
            EXPECT_NE(last->second, answer.substr(valueAt + 1)) << "answered again without a change: " << answer;
            last->second = answer.substr(valueAt + 1);
        }
    }
    const std::string output = program->output();
    EXPECT_EQ(output.find("MemoryPoolEmpty"), std::string::npos) << output;
    EXPECT_EQ(output.find("MemoryPoolLow: evPAC"), std::string::npos) << output;
    program->expectStillInSewing();
}

// The parameters that the screens bind have a factory value and an owner that answers their change
// requests, one row for each owning set: the machine controller's "MAC" (the sewing light, the
// bobbin winder, the threader), the screen's settings "UIISettings" (the touch calibration done, the
// embroidery screens' switches), the audio output's "UIIBeepTypes" (the loudspeaker, the
// regulator's beep), the sewing controller's "SWC" (the feed-dog monitor, the embroidery's tie-on),
// the thread observer's "UTO" (the lower-thread monitor, the bobbin's fill level), the fabric feed's
// "FFY", the main shaft's "UMS" and the calibration sets of the slider, the length sensor and the
// presser foot (their done flags, signals and the foot's position with the needle down).
TEST_F(ParameterControllerEndToEnd, TheBoundParametersOfTheScreensHaveAFactoryValueAndAnOwnerThatTakesAChange)
{
    ASSERT_TRUE(startUpStitchPublished()) << program->output();
    struct Case {
        std::int32_t id;
        const char* name;
        std::int32_t factory;
    };
    const Case cases[] = {
        {322, "KVD_SEWING_LIGHT_IS_ON", 1},
        {181, "KVD_BOBBIN_WINDER_IS_ACTIVATED", 0},
        {273, "SRC_CALIBRATION_PDC_DONE", 0},
        {84, "KVD_AUDIO_OUTPUT_IS_ON", 1},
        {101, "ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE", 1},
        {91, "SEW_FEED_DOG_MONITOR_IS_ON", 1},
        {184, "KVD_THREADER_IS_ACTIVATED", 0},
        {384, "EBY_MOVE_HOOP_WHILE_EDITING", 0},
        {512, "EBY_AUTO_TIE_ON", 1},
        {89, "KVD_LOWER_THREAD_MONITOR_IS_ON", 1},
        {337, "KVD_LOWER_BOBBIN_FILL_LEVEL", 100},
        {263, "SRC_CALIBRATION_BALANCE_DONE", 0},
        {148, "SRC_PPRINT_3", 0},
        {270, "SRC_CALIBRATION_SSU_DONE", 0},
        {189, "KVD_LMS_SIGNAL_A", 0},
        {432, "KVD_PRESSER_FOOT_POS_NEEDLE_DOWN", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = "4 " + std::to_string(c.id) + " ";
        ASSERT_TRUE(program->pc.send(kParameterPort, command({1, c.id})));
        EXPECT_EQ(nextValue(), prefix + std::to_string(c.factory)) << program->output();
        const std::int32_t other = c.factory == 0 ? 1 : 0;
        ASSERT_TRUE(program->pc.send(kParameterPort, command({3, c.id, other})));
        EXPECT_EQ(nextValue(), prefix + std::to_string(other)) << program->output();
        ASSERT_TRUE(program->pc.send(kParameterPort, command({2, c.id})));
    }
    program->expectStillInSewing();
}

// EBY_MAX_SPEED belongs to the main shaft's public set "UMS" (factory default 800, range 100 to
// 1000): a change from the PC reaches the set, which announces it; a save request stores it, and
// the next start on the same root loads the saved value.
TEST_F(ParameterControllerEndToEnd, AChangeReachesThePublicSetAndASavedValueIsThereAfterARestart)
{
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kLong})));
    EXPECT_EQ(nextValue(), "4 2 800") << program->output();
    ASSERT_TRUE(program->pc.send(kParameterPort, command({3, kLong, 5000})));
    EXPECT_EQ(nextValue(), "4 2 1000") << "held to the set's range\n" << program->output();
    ASSERT_TRUE(program->pc.send(kParameterPort, command({3, kLong, 650})));
    EXPECT_EQ(nextValue(), "4 2 650") << program->output();
    ASSERT_NO_FATAL_FAILURE(saveAndRestart(kLong));
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kLong})));
    EXPECT_EQ(nextValue(), "4 2 650") << program->output();
    program->expectStillInSewing();
}

// SRC_CALIBRATION_LMS_SENSITIVITY_A (id 268) of the length sensor's set "SRC_CALIBRATION_LMS" is
// kept in the EEPROM as well (factory default 400, range 0 to 1023). A fresh machine's EEPROM holds
// no parameter data, so every start reads its parameter area in vain, three times, until such a
// value is saved: then the image and the backup file hold it, and the next start reads it at once.
TEST_F(ParameterControllerEndToEnd, ASavedEepromValueReachesTheImageAndTheNextStartReadsItAtOnce)
{
    constexpr std::int32_t kSensitivityA = 268;
    const std::string noData = "CEepromDevice::readParamData: invalid data-size: 4294967295 - may be dirty!";
    const std::filesystem::path work = folder.path() / "machine" / "work";
    // The parameter area's length word: no valid data while it is 0xFFFFFFFF.
    const auto storedLength = [&] {
        return kvdtest::imageWord(apptest::fileBytes(work / "EEPROM"), PLA::CEepromDevice::kParamDataOffset);
    };

    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kSensitivityA})));
    EXPECT_EQ(nextValue(), "4 268 400") << program->output();
    EXPECT_NE(program->output().find(noData), std::string::npos) << "a fresh image\n" << program->output();
    EXPECT_EQ(storedLength(), 0xFFFFFFFFu);
    ASSERT_TRUE(program->pc.send(kParameterPort, command({3, kSensitivityA, 321})));
    EXPECT_EQ(nextValue(), "4 268 321") << program->output();
    const auto savedToImage = [&] {
        const std::uint32_t length = storedLength();
        EXPECT_GT(length, 0u);
        EXPECT_LT(length, 2236u);
        EXPECT_TRUE(std::filesystem::exists(work / "ParamEEPromBackup.bin"));
    };
    ASSERT_NO_FATAL_FAILURE(saveAndRestart(kSensitivityA, savedToImage, {"--trace", "PLA=Warning"}));
    ASSERT_TRUE(program->pc.send(kParameterPort, command({1, kSensitivityA})));
    EXPECT_EQ(nextValue(), "4 268 321") << program->output();
    EXPECT_EQ(program->output().find("CEepromDevice::readParamData"), std::string::npos) << program->output();
    EXPECT_EQ(program->output().find("Backupfile"), std::string::npos) << "read from the image\n" << program->output();
    program->expectStillInSewing();
}

} // namespace
