// The 37 bus messages: numbers, names and handler operations, their trace texts, the counted
// data they carry, the message-box ids and the embroidery stitch data.
#include "messaging/MSBI/CMsgAllowChangeRunMode.h"
#include "messaging/MSBI/CMsgAppModeStarted.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataAbort.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataProgress.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchDataResult.h"
#include "messaging/MSBI/CMsgEnterEmbroideryMode.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/MSBI/CMsgEnterPreviousMode.h"
#include "messaging/MSBI/CMsgEnterPreviousRunMode.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgEnterSetupMode.h"
#include "messaging/MSBI/CMsgEnterSewingMode.h"
#include "messaging/MSBI/CMsgEnterStitchRegulatorMode.h"
#include "messaging/MSBI/CMsgException.h"
#include "messaging/MSBI/CMsgPTStatus.h"
#include "messaging/MSBI/CMsgPTUserConfirmed.h"
#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "messaging/MSBI/CMsgSewRewindToStart.h"
#include "messaging/MSBI/CMsgSewSaveCombination.h"
#include "messaging/MSBI/CMsgSewSaveStitchSettings.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CMsgSimEncoderValueChanged.h"
#include "messaging/MSBI/CMsgSimKeyPressed.h"
#include "messaging/MSBI/CMsgSimKeyReleased.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/MSBI/CMsgSystemInitialized.h"
#include "messaging/MSBI/CMsgTerminateSystem.h"
#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/CMsgUIMessageBoxResult.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/SYMI/RunModes.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSBI/CEbyRecalculateItem.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/IMsgHandler.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using bustest::detailsOf;
using bustest::traceTextOf;
using MsgPtr = MMU::CRcPtr<const MSBI::CMsg>;

#define KVD_BUS_MESSAGES(X)                                                                                            \
    X(AllowChangeRunMode)                                                                                              \
    X(AppModeStarted)                                                                                                  \
    X(EbyLoadStitchData)                                                                                               \
    X(EbyRecalculateStitchData)                                                                                        \
    X(EbyRecalculateStitchDataAbort)                                                                                   \
    X(EbyRecalculateStitchDataProgress)                                                                                \
    X(EbyRecalculateStitchDataResult)                                                                                  \
    X(EnterEmbroideryMode)                                                                                             \
    X(EnterInitialMode)                                                                                                \
    X(EnterPreviousMode)                                                                                               \
    X(EnterPreviousRunMode)                                                                                            \
    X(EnterProductionTestMode)                                                                                         \
    X(EnterServiceMode)                                                                                                \
    X(EnterSetupMode)                                                                                                  \
    X(EnterSewingMode)                                                                                                 \
    X(EnterStitchRegulatorMode)                                                                                        \
    X(Exception)                                                                                                       \
    X(PTStatus)                                                                                                        \
    X(PTUserConfirmed)                                                                                                 \
    X(SewLoadAndInsertCombination)                                                                                     \
    X(SewLoadCombinationAndReplacePattern)                                                                             \
    X(SewLoadNewCombination)                                                                                           \
    X(SewRemovePatternFromCombination)                                                                                 \
    X(SewResetStitchSettings)                                                                                          \
    X(SewRewindToStart)                                                                                                \
    X(SewSaveCombination)                                                                                              \
    X(SewSaveStitchSettings)                                                                                           \
    X(SewStitchSnapShot)                                                                                               \
    X(SimEncoderValueChanged)                                                                                          \
    X(SimKeyPressed)                                                                                                   \
    X(SimKeyReleased)                                                                                                  \
    X(SrcCommand)                                                                                                      \
    X(SrcResponse)                                                                                                     \
    X(SystemInitialized)                                                                                               \
    X(TerminateSystem)                                                                                                 \
    X(UIMessageBox)                                                                                                    \
    X(UIMessageBoxResult)

// Records the name of every handler operation called.
class CallRecorder : public MSBI::IMsgHandler {
public:
    void dispatchMsg(const MSBI::IMsg& message) override { message.accept(*this); }
    const char* getHandlerName() const override { return "recorder"; }
    bool accepts(const MSBI::IMsg&) const override { return true; }
    bool acceptsId(std::int32_t) const override { return true; }
    void setAccepted(std::int32_t, bool) override {}
#define X(Name)                                                                                                        \
    void onMsg##Name(const MSBI::CMsg##Name&) override                                                                 \
    {                                                                                                                  \
        calls.push_back("onMsg" #Name);                                                                                \
    }
    KVD_BUS_MESSAGES(X)
#undef X
    std::vector<std::string> calls;
};

// A reader and a writer that the messages only carry.
class CNullReader : public SDDI::CDeviceCatalogReader {
public:
    bool readObject(SERI::ISerializable&) override { return false; }
};

class CNullWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable&) override { return false; }
};

struct Factory {
    std::int32_t id;
    std::function<MSBI::CMsg*()> make;
};

// One message of every class, made with arbitrary values.
std::vector<Factory> everyMessage()
{
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new CNullReader);
    MMU::CRcPtr<MSBI::CEbyStitchData> stitches(new MSBI::CEbyStitchData(2));
    return {
        {1, [] { return new MSBI::CMsgException(2, 17, "info"); }},
        {2, [=] { return new MSBI::CMsgEbyLoadStitchData(reader, new PCC::CCatalogEntry("a.exp")); }},
        {3, [] { return new MSBI::CMsgEbyRecalculateStitchData; }},
        {4, [=] { return new MSBI::CMsgEbyRecalculateStitchDataResult(4, stitches); }},
        {5, [] { return new MSBI::CMsgEbyRecalculateStitchDataProgress(50, 4); }},
        {6, [] { return new MSBI::CMsgEbyRecalculateStitchDataAbort(4); }},
        {7, [] { return new MSBI::CMsgSrcCommand(1); }},
        {8, [] { return new MSBI::CMsgSrcResponse(3); }},
        {9, [] { return new MSBI::CMsgSimKeyPressed(65); }},
        {10, [] { return new MSBI::CMsgSimKeyReleased(65); }},
        {11, [] { return new MSBI::CMsgSimEncoderValueChanged(1, -3); }},
        {12, [] { return new MSBI::CMsgSystemInitialized("ready"); }},
        {13, [] { return new MSBI::CMsgEnterInitialMode; }},
        {14, [] { return new MSBI::CMsgEnterSewingMode; }},
        {15, [] { return new MSBI::CMsgEnterEmbroideryMode; }},
        {16, [] { return new MSBI::CMsgEnterSetupMode(91); }},
        {17, [] { return new MSBI::CMsgEnterServiceMode; }},
        {18, [] { return new MSBI::CMsgEnterProductionTestMode(2); }},
        {19, [] { return new MSBI::CMsgEnterPreviousMode; }},
        {20, [] { return new MSBI::CMsgEnterPreviousRunMode; }},
        {21, [] { return new MSBI::CMsgEnterStitchRegulatorMode(1); }},
        {22, [] { return new MSBI::CMsgTerminateSystem; }},
        {23, [] { return new MSBI::CMsgAllowChangeRunMode(true); }},
        {24, [=] { return new MSBI::CMsgSewLoadNewCombination(reader); }},
        {25, [=] { return new MSBI::CMsgSewLoadAndInsertCombination(reader, 2); }},
        {26, [=] { return new MSBI::CMsgSewLoadCombinationAndReplacePattern(reader, 3); }},
        {27,
         [] {
             MMU::CRcPtr<MSBI::CSewCombinationStitches> combination(new MSBI::CSewCombinationStitches);
             return new MSBI::CMsgSewStitchSnapShot(*combination, true);
         }},
        {28, [] { return new MSBI::CMsgSewRemovePatternFromCombination(1); }},
        {29, [] { return new MSBI::CMsgSewSaveCombination(new CNullWriter); }},
        {30, [] { return new MSBI::CMsgSewRewindToStart; }},
        {31, [] { return new MSBI::CMsgSewSaveStitchSettings; }},
        {32, [] { return new MSBI::CMsgSewResetStitchSettings(0, 1); }},
        {33, [] { return new MSBI::CMsgPTStatus(2, true, 1); }},
        {34, [] { return new MSBI::CMsgPTUserConfirmed(0); }},
        {35, [] { return new MSBI::CMsgAppModeStarted(1, 0); }},
        {36, [] { return new MSBI::CMsgUIMessageBox("text", "key"); }},
        {37, [] { return new MSBI::CMsgUIMessageBoxResult(5, 1); }},
    };
}

TEST(BusMessages, EveryNumberOnceAndAcceptCallsExactlyTheOperationOfItsName)
{
    std::set<std::int32_t> ids;
    for (const Factory& factory : everyMessage()) {
        MsgPtr message(factory.make());
        SCOPED_TRACE(message->getName());
        EXPECT_EQ(message->getId(), factory.id);
        ids.insert(message->getId());
        CallRecorder recorder;
        message->accept(recorder);
        EXPECT_EQ(recorder.calls, (std::vector<std::string>{std::string("on") + message->getName()}));
        EXPECT_EQ(std::string(message->getName()).rfind("Msg", 0), 0u);
        EXPECT_EQ(message->getOrigin(), nullptr);
    }
    EXPECT_EQ(ids.size(), 37u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 37);
}

TEST(BusMessages, DetailsOfTheTraceText)
{
    const std::string setupName = SYMI::getSubModeName(91);
    struct Case {
        std::function<MSBI::CMsg*()> make;
        std::string details;
    };
    const Case cases[] = {
        {[] { return new MSBI::CMsgSrcCommand(0); }, "eStart"},
        {[] { return new MSBI::CMsgSrcCommand(2); }, "eStop"},
        {[] { return new MSBI::CMsgSrcCommand(3); }, "invalid command"},
        {[] { return new MSBI::CMsgSrcCommand(-1); }, "invalid command"},
        {[] { return new MSBI::CMsgSrcResponse(0); }, "eTestNotYetStarted"},
        {[] { return new MSBI::CMsgSrcResponse(4); }, "eTestFailed"},
        {[] { return new MSBI::CMsgSrcResponse(7); }, "invalid response!"},
        {[] { return new MSBI::CMsgEnterSetupMode(91); }, " SubMode: " + setupName},
        {[] { return new MSBI::CMsgEnterServiceMode; }, std::string(" SubMode: ") + SYMI::getSubModeName(0)},
        {[] { return new MSBI::CMsgEnterProductionTestMode(91); }, " SubMode: " + setupName},
        {[] { return new MSBI::CMsgEnterStitchRegulatorMode(91); }, " SubMode: " + setupName},
        {[] { return new MSBI::CMsgAllowChangeRunMode(true); }, "Allowed"},
        {[] { return new MSBI::CMsgAllowChangeRunMode(false); }, "NOT Allowed"},
        {[] { return new MSBI::CMsgSewLoadAndInsertCombination(nullptr, -1); }, "InsertAfterIndex: -1"},
        {[] { return new MSBI::CMsgSewLoadCombinationAndReplacePattern(nullptr, 4); }, "ReplaceIndex: 4"},
        {[] { return new MSBI::CMsgSewRemovePatternFromCombination(2); }, "PatternIndex: 2"},
        {[] { return new MSBI::CMsgSewResetStitchSettings(0, 1); }, "Layer: DEFAULT"},
        {[] { return new MSBI::CMsgSewResetStitchSettings(1, 1); }, "Layer: USER"},
        {[] { return new MSBI::CMsgSewResetStitchSettings(2, 1); }, "Layer: TEMP"},
        {[] { return new MSBI::CMsgSewResetStitchSettings(5, 1); }, "Layer: invalid layer!"},
        {[] { return new MSBI::CMsgPTStatus(91, true, 1); },
         "Test: " + setupName + "  Enabled: True  Status: eStatusPassed"},
        {[] { return new MSBI::CMsgPTStatus(91, false, 0); },
         "Test: " + setupName + "  Enabled: False  Status: eStatusNotYetDone"},
        {[] { return new MSBI::CMsgPTStatus(91, true, 3); }, "Test: " + setupName + "  Enabled: True  Status: "},
        {[] { return new MSBI::CMsgPTUserConfirmed(0); }, " Confirmation: eConfirmedOK"},
        {[] { return new MSBI::CMsgPTUserConfirmed(1); }, " Confirmation: eConfirmedCancelled"},
        {[] { return new MSBI::CMsgPTUserConfirmed(2); }, " Confirmation: "},
        {[] { return new MSBI::CMsgException(0, 1, "no details"); }, ""},
        {[] { return new MSBI::CMsgAppModeStarted(3, 91); }, ""},
        {[] { return new MSBI::CMsgUIMessageBoxResult(1, 1); }, ""},
    };
    for (const Case& c : cases) {
        MsgPtr message(c.make());
        SCOPED_TRACE(std::string(message->getName()) + " " + c.details);
        EXPECT_EQ(detailsOf(*message), c.details);
        EXPECT_EQ(traceTextOf(*message), std::string(message->getName()) + "  " + c.details);
    }
}

TEST(BusMessages, TheLastReleaseDeletesTheMessageAndWhatItHolds)
{
    MMU::CRcPtr<MSBI::CEbyStitchData> stitches(new MSBI::CEbyStitchData(3));
    MMU::CRcPtr<SDDI::CDeviceCatalogReader> reader(new CNullReader);
    {
        auto* result = new MSBI::CMsgEbyRecalculateStitchDataResult(7, stitches);
        auto* load = new MSBI::CMsgSewLoadAndInsertCombination(reader, 1);
        EXPECT_EQ(result->getRefCount(), 0) << "a new message has no reference";
        MsgPtr first(result);
        MsgPtr second(load);
        EXPECT_EQ(stitches->getRefCount(), 2);
        // Getters of counted fields hand out references of the caller's own.
        MMU::CRcPtr<MSBI::CEbyStitchData> fromMessage = result->getStitchData();
        EXPECT_EQ(fromMessage.get(), stitches.get());
        EXPECT_EQ(stitches->getRefCount(), 3);
        EXPECT_EQ(load->getCatalogReader().get(), reader.get());
        EXPECT_EQ(load->getInsertAfterIndex(), 1);
    }
    EXPECT_EQ(stitches->getRefCount(), 1) << "the messages are gone and have let their data go";
    EXPECT_EQ(reader->getRefCount(), 1);
}

TEST(BusMessages, RecalculationRequestsBelongToTheirMessage)
{
    MMU::CRcPtr<MSBI::CEbyStitchData> stitches(new MSBI::CEbyStitchData);
    {
        MMU::CRcPtr<MSBI::CMsgEbyRecalculateStitchData> message(
            new MSBI::CMsgEbyRecalculateStitchData(11, stitches, MSBI::CEbyRecalculateItem::CFloatPair{2.0f, 0.5f},
                                                   MSBI::CEbyRecalculateItem::CParameterPair{}));
        message->addRequest(12, stitches, {}, {3, 1.5f});
        ASSERT_EQ(message->getRequests().size(), 2u);
        const MSBI::CEbyRecalculateItem& first = *message->getRequests()[0];
        const MSBI::CEbyRecalculateItem& second = *message->getRequests()[1];
        EXPECT_EQ(first.getRequestNumber(), 11);
        EXPECT_EQ(first.getFloatPair().first, 2.0f);
        EXPECT_EQ(first.getFloatPair().second, 0.5f);
        EXPECT_EQ(first.getParameterPair().value, 0) << "defaults";
        EXPECT_EQ(first.getParameterPair().factor, 1.0f);
        EXPECT_EQ(second.getRequestNumber(), 12);
        EXPECT_EQ(second.getFloatPair().first, 1.0f);
        EXPECT_EQ(second.getParameterPair().value, 3);
        EXPECT_EQ(stitches->getRefCount(), 3);
    }
    EXPECT_EQ(stitches->getRefCount(), 1);
}

TEST(BusMessages, TextsAreCopiedAndNullTextsAreEmpty)
{
    std::string info = "first";
    MMU::CRcPtr<MSBI::CMsgException> exception(new MSBI::CMsgException(1, 42, info.c_str()));
    info = "changed";
    EXPECT_EQ(exception->getInfo(), "first");
    EXPECT_EQ(exception->getSeverity(), 1);
    EXPECT_EQ(exception->getCode(), 42);
    MMU::CRcPtr<MSBI::CMsgSystemInitialized> initialized(new MSBI::CMsgSystemInitialized(nullptr));
    EXPECT_EQ(initialized->getText(), "");
    MMU::CRcPtr<MSBI::CMsgUIMessageBox> box(new MSBI::CMsgUIMessageBox(3, nullptr, nullptr, nullptr));
    EXPECT_EQ(box->getMessage(), "");
    EXPECT_EQ(box->getTextKey(), "");
    EXPECT_EQ(box->getKind(), 3);
}

// Both constructors draw from one counter: a result message (37) names exactly one box.
TEST(BusMessages, MessageBoxIdsNeverRepeat)
{
    std::int32_t callersId = 0;
    MMU::CRcPtr<MSBI::CMsgUIMessageBox> first(new MSBI::CMsgUIMessageBox(1, "a", &callersId, "k"));
    MMU::CRcPtr<MSBI::CMsgUIMessageBox> second(new MSBI::CMsgUIMessageBox("b", "k"));
    EXPECT_EQ(first->getBoxId(), callersId) << "the caller learns the id";
    EXPECT_GT(first->getBoxId(), 0);
    EXPECT_NE(second->getBoxId(), first->getBoxId());
    EXPECT_EQ(second->getKind(), 0);

    // Boxes are made on many threads.
    constexpr int kThreads = 4;
    constexpr int kBoxes = 200;
    std::mutex mutex;
    std::vector<std::int32_t> ids{first->getBoxId(), second->getBoxId()};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBoxes; ++i) {
                std::int32_t id = 0;
                MMU::CRcPtr<MSBI::CMsgUIMessageBox> box(t % 2 == 0 ? new MSBI::CMsgUIMessageBox("m", "k")
                                                                   : new MSBI::CMsgUIMessageBox(0, "m", &id, "k"));
                std::lock_guard lock(mutex);
                ids.push_back(box->getBoxId());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no id twice";
}

TEST(CEbyStitchData, RecordsByIndexStartAtZero)
{
    MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData(3));
    ASSERT_EQ(data->getCount(), 3);
    EXPECT_EQ(data->getXStep(2), 0);
    EXPECT_EQ(data->getYStep(2), 0);
    EXPECT_TRUE(data->hasAttribute(2, 0));
    data->setXStep(2, -128);
    data->setYStep(2, 127);
    data->setAttribute(2, 2);
    EXPECT_EQ(data->getXStep(2), -128);
    EXPECT_EQ(data->getYStep(2), 127);
    EXPECT_TRUE(data->hasAttribute(2, 2));
    EXPECT_FALSE(data->hasAttribute(2, 1));
    EXPECT_EQ(data->getXStep(1), 0) << "the other records stay";
    EXPECT_EQ(MMU::CRcPtr<MSBI::CEbyStitchData>(new MSBI::CEbyStitchData)->getCount(), 0);
}

TEST(CEbyStitchDataDeathTest, AnIndexOutsideTheRecordsStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const char* assertion = "Assertion failed! \\(.*CEbyStitchData\\.cpp:[0-9]+\\)";
    MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData(3));
    EXPECT_EXIT(data->getXStep(3), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
    EXPECT_EXIT(data->setYStep(-1, 1), ::testing::ExitedWithCode(TCSI::kAssertionExitCode), assertion);
}

TEST(BusMessagesDeathTest, ReleasingMoreOftenThanReferencedStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            // A new message has no reference yet: the sender forgot to take one.
            MSBI::CMsg* message = new MSBI::CMsgTerminateSystem;
            message->release();
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed! \\(.*CMsg\\.cpp:[0-9]+\\)");
}

} // namespace
