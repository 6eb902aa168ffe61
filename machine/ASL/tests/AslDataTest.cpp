// The stitch regulator's data: its events (ids, pools, tokens), the foot-versions record and its
// notices, the configuration with its nested parts and the factory file, the update table's
// decision and the firmware pages read from Intel HEX text.
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "framework/SYMI/IManagerCB.h"
#include "framework/testsupport/StepRecorder.h"
#include "framework/testsupport/TraceCapture.h"
#include "machine/ASL/AslEvents.h"
#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CPage.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "machine/ASL/CUpdateTable.h"
#include "machine/ASL/CZrlVersionElement.h"
#include "machine/ASL/CZrlVersions.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CString2ObjStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Writes one object into a string. The status is checked with a non-fatal expectation, because a
// function that returns a value cannot use a fatal one; the text is returned in any case.
std::string writeXmlenv(SERI::IComplexType& object)
{
    std::string text;
    SERI::CStringBufferWriter writer(text);
    SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
    streamer.streamComplexType(object);
    EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
    return text;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t countText(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// ---- Events ----

using RecordingSteps = kvdtest::StepRecorder;

TEST(AslEvents, MatchTheirSixteenBitIdOnly)
{
    const ASL::evASLStartSewing start(true);
    EXPECT_TRUE(start.isTypeOf(8201));
    EXPECT_FALSE(start.isTypeOf(8202));
    // 8201 + 65536 is 73737, which differs from 8201 only above the low sixteen bits.
    EXPECT_TRUE(start.isTypeOf(8201 + 65536)) << "the high bits are not compared";
    EXPECT_TRUE(start.enableZrlSwitchOff);

    // The first and the last id of the range and the events that their owners reuse.
    const std::vector<std::pair<std::int32_t, std::int32_t>> ids = {
        {ASL::evASLStartSewing::kId, 8201},  {ASL::evASLOnStreamReceived::kId, 8203},
        {ASL::evASLOnStreamSent::kId, 8204}, {ASL::evASLStreamErrorOccurred::kId, 8232},
        {ASL::evASLDoCalibrate::kId, 8241},
    };
    for (const auto& [id, want] : ids) {
        EXPECT_EQ(id, want);
    }
    // An event that its owner posts again and again must survive its handling, so it answers
    // false; the read event is left to be deleted once it has been consumed.
    EXPECT_FALSE(ASL::evASLOnStreamSent().getDeleteAfterConsume());
    EXPECT_FALSE(ASL::evASLOnStreamReceived().getDeleteAfterConsume());
    EXPECT_FALSE(ASL::evASLStreamErrorOccurred(3).getDeleteAfterConsume());
    EXPECT_TRUE(ASL::evASLRead().getDeleteAfterConsume());
}

TEST(AslEvents, MoreLiveEventsThanTheirPoolHoldComeFromTheHeap)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    struct PoolCase {
        MMU::CUntypedMemPool& pool;
        std::size_t blocks;
    };
    // The pools differ in size, 8 blocks and 16 blocks. The first size decides the numbers
    // expected further down.
    const PoolCase cases[] = {{ASL::evASLTimeElapsed::getPool(), 8}, {ASL::evASLStreamErrorOccurred::getPool(), 16}};
    for (const PoolCase& c : cases) {
        SCOPED_TRACE(c.pool.getName());
        MMU::CUntypedMemPool::Statistics statistics;
        c.pool.getStatistics(statistics);
        EXPECT_EQ(statistics.count, c.blocks);
    }
    // All ten events are kept alive together. Were each one freed before the next is made, a
    // single block would serve them all and the pool would never run empty.
    std::vector<std::unique_ptr<ASL::evASLTimeElapsed>> events;
    for (int i = 0; i < 10; ++i) {
        events.push_back(std::make_unique<ASL::evASLTimeElapsed>());
        EXPECT_TRUE(events.back()->isTypeOf(8236));
    }
    EXPECT_EQ(ASL::evASLTimeElapsed::getPool().getUsedCount(), 8u) << "the ninth and tenth are heap blocks";
    // Each event has to go back to where it came from, eight to the pool and two to the heap; the
    // pool then counts none in use.
    events.clear();
    EXPECT_EQ(ASL::evASLTimeElapsed::getPool().getUsedCount(), 0u);
    // Two events find the pool empty, yet the message appears only once.
    EXPECT_EQ(countText(traces.text(), "memory pool 'evASLTimeElapsed' empty!"), 1u) << traces.text();
}

TEST(AslEvents, ATokenEventConfirmsItsStepWhenFreedUnhandled)
{
    // Declared outside the inner block, so the recorder outlives the token that reports to it.
    RecordingSteps steps;
    {
        SYMI::CConfirmationTokenPtr token(new SYMI::CConfirmationToken(&steps));
        auto* event = new ASL::evASLDoPrepareTerminate(token);
        // Drops the test's own hold on the token, which leaves the event as the last holder. From
        // here on only the end of the event can confirm the step.
        token = SYMI::CConfirmationTokenPtr();
        EXPECT_EQ(steps.done, 0) << "the event still holds the step";
        // Stands for an event that is thrown away without having been handled. Its token goes with
        // it and reports the step as done, not as failed, so whoever waits for the step is not
        // left waiting.
        delete event;
    }
    EXPECT_EQ(steps.done, 1);
    EXPECT_EQ(steps.failed, 0);
}

TEST(AslEvents, AReusedEventCountsAsQueuedUntilItsOwnerTakesIt)
{
    // One event object can stand in a queue only once. The first mark succeeds, a second one is
    // refused while the event waits, and taking it makes the next mark succeed again.
    ASL::evASLOnStreamSent event;
    EXPECT_TRUE(event.markQueued());
    EXPECT_FALSE(event.markQueued()) << "a second post while it waits";
    event.markTaken();
    EXPECT_TRUE(event.markQueued());
}

// ---- Foot versions ----

// Counts the parameter-changed notices of the foot's parameters, in order.
class FootParameterNotices : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Registers for each of the eight foot parameters, 441 to 448, so a notice that is missing or
    // out of order shows in the list.
    FootParameterNotices()
    {
        for (std::uint16_t id = 441; id <= 448; ++id) {
            registerParameter(id, true);
        }
    }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override
    {
        // The list grows where the notice is delivered and is copied from the test's own thread,
        // so both sides take the lock.
        std::lock_guard lock(mutex);
        ids.push_back(message->getParameter()->getId());
    }
    // Answers a copy and leaves the list as it is: a second call would return the earlier ids
    // again.
    std::vector<std::uint16_t> taken()
    {
        std::lock_guard lock(mutex);
        return ids;
    }
    std::mutex mutex;
    std::vector<std::uint16_t> ids;
};

class ZrlVersionsNotices : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
        // The receiver is made before the record, so it is already registered when the record
        // sends its first notice.
        ASSERT_TRUE(runOn(thread, [this] {
            notices = std::make_unique<FootParameterNotices>();
            versions = std::make_unique<ASL::CZrlVersions>();
        }));
    }
    void TearDown() override
    {
        // Both objects are destroyed on the thread that built them, before the framework is taken
        // down.
        ASSERT_TRUE(runOn(thread, [this] {
            versions.reset();
            notices.reset();
        }));
        Framework::TearDown();
    }
    // Runs the action on the record's own thread, then drains that thread so that notices still
    // waiting are delivered before the list is copied.
    std::vector<std::uint16_t> noticesAfter(const std::function<void(ASL::CZrlVersions&)>& action)
    {
        EXPECT_TRUE(runOn(thread, [&] { action(*versions); }));
        EXPECT_TRUE(drain(thread));
        return notices->taken();
    }

    FwThread* thread = nullptr;
    std::unique_ptr<FootParameterNotices> notices;
    std::unique_ptr<ASL::CZrlVersions> versions;
};

TEST_F(ZrlVersionsNotices, ClearOnAnEmptyRecordStillSendsEightNoticesInItsOrder)
{
    // The record is already empty, so none of the eight values changes, and still each one is
    // sent. The ids rise from 441 to 448 because clear() calls the setters in that order, not
    // because anything sorts them.
    const std::vector<std::uint16_t> ids = noticesAfter([](ASL::CZrlVersions& record) { record.clear(); });
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{441, 442, 443, 444, 445, 446, 447, 448}));
}

TEST_F(ZrlVersionsNotices, EverySetterPublishesEvenAnUnchangedValue)
{
    // Sets the same serial number twice and one resolution once, which must give 441, 441 and 446:
    // no comparison with the old value holds a notice back.
    const std::vector<std::uint16_t> ids = noticesAfter([](ASL::CZrlVersions& record) {
        record.setSerialNumber("3333335566");
        record.setSerialNumber("3333335566");
        record.setSensorResolutionX(0.03175f);
    });
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{441, 441, 446}));
    // The notice class keeps the last parameter sent for an id, so the value can be fetched
    // afterwards without a receiver.
    const PARI::ParameterConstPtr serial = PARI::CMsgPARParameterChanged::getParameter(441);
    // Fatal, because the next line goes through the pointer.
    ASSERT_FALSE(serial.isNull());
    EXPECT_EQ(serial->getValue(PARI::CParameter::eDefaultLayer, true)->getString(), "3333335566");
    const PARI::ParameterConstPtr resolution = PARI::CMsgPARParameterChanged::getParameter(446);
    ASSERT_FALSE(resolution.isNull());
    EXPECT_FLOAT_EQ(resolution->getValue(PARI::CParameter::eDefaultLayer, true)->getFloat(), 0.03175f);
    EXPECT_EQ(versions->getSerialNumber(), "3333335566");
}

// ---- Configuration ----

// The configuration with every part bound, as the main statechart binds them; built on the
// working thread it is given.
struct BoundConfiguration {
    // The configuration is given pointers to the other members of this same object. It must
    // therefore stay where it was built: in a copy, the configuration would still point to the
    // parts of the first object.
    explicit BoundConfiguration(FwThread* thread)
        : sewWithZrl(nullptr, nullptr, thread), testZrlSensor(nullptr, nullptr, thread)
    {
        configuration.setResolutionXRequest(&resolutionX);
        configuration.setResolutionYRequest(&resolutionY);
        configuration.setSensorData(&sensorData);
        configuration.setSewWithZrl(&sewWithZrl);
        configuration.setTestZrlSensor(&testZrlSensor);
    }
    ASL::CAslConfigurations configuration;
    ASL::CGetResolutionX resolutionX{nullptr, nullptr};
    ASL::CGetResolutionY resolutionY{nullptr, nullptr};
    ASL::CGetSensorData sensorData;
    ASL::CSewWithZrl sewWithZrl;
    ASL::CTestZrlSensor testZrlSensor;
};

TEST(CAslConfigurations, AFreshObjectAnswersItsInitialValues)
{
    const ASL::CAslConfigurations configuration;
    EXPECT_STREQ(configuration.getName(), "ASL_CAslConfigurations");
    // The stream-error limit is 2 even without a load, while the retry limit of the resolution
    // requests starts at 0 and gets its value only from a file.
    EXPECT_EQ(configuration.getStreamErrorRetryCounterMax(), 2);
    EXPECT_EQ(configuration.getMsgCheckZrlFoot(), "");
    EXPECT_EQ(configuration.getMsgZrlFootUpdateFailed(), "");
    EXPECT_EQ(configuration.getMsgRemoveFoot(), "");
    EXPECT_EQ(configuration.getObjectId(), 1);
    // Zero, not undefined, until a load.
    EXPECT_EQ(configuration.getStitchLengthMin(), 0u);
    EXPECT_EQ(configuration.getStitchLengthMax(), 0u);
    EXPECT_EQ(configuration.getResolutionRetryMax(), 0);
}

// The sensor-data part is a message sender and receiver too: it is built on a working thread.
class CAslConfigurationsBound : public cmditest::Framework {};

TEST_F(CAslConfigurationsBound, TheFactoryFileSetsEveryPartAndTheRetryLimitOfBothResolutionRequests)
{
    FwThread* thread = makeThread();
    // The whole test body runs on the working thread, since the parts are built, read and
    // destroyed there. A fatal assertion in it ends this function only, but the test still counts
    // as failed.
    ASSERT_TRUE(runOn(thread, [&] {
        BoundConfiguration bound(thread);
        ASSERT_TRUE(cmditest::readScriptForm(
            bound.configuration, kvdtest::factoryFileText("V/Config/Machine/ASL/ASL_CAslConfigurations1.xml")));
        const ASL::CAslConfigurations& c = bound.configuration;
        // One stored value arrives in three places: the configuration itself and the two
        // resolution requests, to which loading passes it on.
        EXPECT_EQ(c.getResolutionRetryMax(), 2);
        EXPECT_EQ(bound.resolutionX.getRetryMax(), 2);
        EXPECT_EQ(bound.resolutionY.getRetryMax(), 2);
        EXPECT_EQ(c.getStreamErrorRetryCounterMax(), 2);
        EXPECT_EQ(c.getStitchLengthMin(), 1000u);
        EXPECT_EQ(c.getStitchLengthMax(), 4000u);
        EXPECT_EQ(c.getMsgCheckZrlFoot(), "MsgCheckZrlFoot");
        EXPECT_EQ(c.getMsgZrlFootUpdateFailed(), "MsgZrlFootUpdateFailed");
        EXPECT_EQ(c.getMsgRemoveFoot(), "MsgRemoveFoot");
        // These values belong to the nested parts. They are read through the bound objects, not
        // through the configuration, which shows that each part was filled from its own element.
        const ASL::CGetSensorData::Calculation& calculation = bound.sensorData.getCalculation();
        EXPECT_EQ(calculation.filterDefaultLenMode1, 16);
        EXPECT_EQ(calculation.filterDefaultLenMode2, 8);
        EXPECT_EQ(calculation.boostStartStopDetect, 3);
        EXPECT_FLOAT_EQ(calculation.baseResolution, 0.03175f) << "the emulated foot's resolution";
        EXPECT_EQ(calculation.minSpeedMainDrive, 60u);
        EXPECT_EQ(calculation.maxSpeedMainDrive, 1000u);
        EXPECT_EQ(calculation.speedChangeHysteresis, 10u);
        EXPECT_EQ(calculation.speedSwitchToShotMode, 100u);
        EXPECT_EQ(calculation.speedSwitchToContMode, 200u);
        EXPECT_FLOAT_EQ(calculation.telegramValid, 1.0f) << "the emulated foot sends every 10 ms";
        EXPECT_EQ(bound.sewWithZrl.getSwitchOffTime(), 8000u);
        EXPECT_EQ(bound.sewWithZrl.getNumberOfSecuringStitches(), 4u);
        EXPECT_EQ(bound.sewWithZrl.getSecuringStitchSpeed(), 400u);
        EXPECT_EQ(bound.testZrlSensor.getXyDataTime(), 100u);
        EXPECT_DOUBLE_EQ(bound.testZrlSensor.getAngle(), 0.0);
    }));
}

TEST(CAslConfigurations, WithoutItsPartsItWritesNoneAndRefusesAStoredPart)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    ASL::CAslConfigurations configuration;
    // Without bound parts the writer has to leave their elements out entirely; the two searches
    // below look for a part's element and for an element with an empty name.
    const std::string written = writeXmlenv(configuration);
    EXPECT_EQ(written.find("ZRLCalculationConfiguration"), std::string::npos) << written;
    EXPECT_EQ(written.find("< "), std::string::npos) << "no nameless element: " << written;
    ASL::CAslConfigurations again;
    // The streamer writes the values without an enclosing element, so the test adds one for the
    // reader. A file without parts loads into a configuration without parts.
    EXPECT_TRUE(cmditest::readScriptForm(again, "<root>" + written + "</root>"));
    EXPECT_EQ(again.getStreamErrorRetryCounterMax(), 2);
    // The factory file does contain the parts. With no object to take them, the load has to fail
    // instead of skipping them.
    EXPECT_FALSE(
        cmditest::readScriptForm(again, kvdtest::factoryFileText("V/Config/Machine/ASL/ASL_CAslConfigurations1.xml")))
        << "a stored part with nothing bound to read it";
}

TEST_F(CAslConfigurationsBound, WritingPushesTheRetryLimitAndAFileMissingAValueIsRefused)
{
    FwThread* thread = makeThread();
    ASSERT_TRUE(runOn(thread, [&] {
        BoundConfiguration bound(thread);
        const std::string factory = kvdtest::factoryFileText("V/Config/Machine/ASL/ASL_CAslConfigurations1.xml");
        std::string changed = factory;
        // The text must stand in the factory file exactly like this, with the blank after the
        // number. If it did not, find would return npos and replace would throw std::out_of_range.
        const std::string limit = "<ZRL_RESOLUTION_RETRY_MAX>2 </ZRL_RESOLUTION_RETRY_MAX>";
        changed.replace(changed.find(limit), limit.size(), "<ZRL_RESOLUTION_RETRY_MAX>5 </ZRL_RESOLUTION_RETRY_MAX>");
        ASSERT_TRUE(cmditest::readScriptForm(bound.configuration, changed));
        // Loading has already set both requests to 5. They are put to 0 here, so that the 5
        // expected below can come only from the write.
        bound.resolutionX.setRetryMax(0);
        bound.resolutionY.setRetryMax(0);
        const std::string written = writeXmlenv(bound.configuration);
        EXPECT_EQ(bound.resolutionX.getRetryMax(), 5) << "a write pushes the limit too";
        EXPECT_EQ(bound.resolutionY.getRetryMax(), 5);
        // A bound part is written as a nested element that carries the name of its class.
        EXPECT_NE(written.find("<ZRLSensorTest v=\"ASL_CTestZrlSensor\">"), std::string::npos) << written;

        std::string missing = factory;
        const std::string minimum = "<ZRL_Stitch_Length_Min>1000 </ZRL_Stitch_Length_Min>";
        // Cuts out one mandatory value and leaves the rest of the file as it was, so nothing else
        // can be the reason for the refusal.
        missing.erase(missing.find(minimum), minimum.size());
        // A second set of fresh objects, so no value from the load above can stand in for the
        // missing one.
        BoundConfiguration other(thread);
        EXPECT_FALSE(cmditest::readScriptForm(other.configuration, missing)) << "every value is mandatory";
    }));
}

// ---- Update table ----

struct TableCase {
    const char* name;
    // The foot's versions are four digits, "0107", while the releases have a point in them,
    // "01.07". Both stand for the number 107, and the table compares them across the two forms.
    const char* application;
    const char* bootloader;
    const char* hardware;
    std::vector<ASL::CZrlVersionElement> releases; // hardware, bootloader, application
    bool necessary;
    const char* fileName;
};

// The version record publishes its values, so it lives on a framework thread.
class UpdateTableOnThread : public cmditest::Framework {
protected:
    // Only the thread is made here; each test builds its version record and table inside on(),
    // because setting a version already sends a notice.
    void SetUp() override
    {
        Framework::SetUp();
        thread = makeThread();
    }
    void on(const std::function<void()>& function) { ASSERT_TRUE(runOn(thread, function)); }

    FwThread* thread = nullptr;
};

TEST_F(UpdateTableOnThread, ChoosesTheFirstNewerReleaseForTheFootsBootloaderAndHardware)
{
    // A release counts only when its bootloader and hardware match the foot's: "02.01" matches
    // "0201", "02.00" does not. Among those, the first with a higher application number wins. For
    // a foot at 0107, 01.06 is passed over and 02.10 chosen, and 01.08 is taken although 01.09
    // follows. "Invalid" holds no digits where a number is expected, so even 00.01 is newer. The
    // file name is the revision without its point.
    const TableCase cases[] = {
        {"an invalid application takes any release",
         "Invalid",
         "0201",
         "0100",
         {{"01.00", "02.01", "00.01"}},
         true,
         "ZRLApplication0001.hex"},
        {"equal is not newer", "0107", "0201", "0100", {{"01.00", "02.01", "01.07"}}, false, ""},
        {"another bootloader", "0107", "0201", "0100", {{"01.00", "02.00", "01.08"}}, false, ""},
        {"another hardware", "0107", "0201", "0100", {{"01.01", "02.01", "01.08"}}, false, ""},
        {"the first of two in file order",
         "0107",
         "0201",
         "0100",
         {{"01.00", "02.01", "01.08"}, {"01.00", "02.01", "01.09"}},
         true,
         "ZRLApplication0108.hex"},
        {"an older release before a newer one",
         "0107",
         "0201",
         "0100",
         {{"01.00", "02.01", "01.06"}, {"01.00", "02.01", "02.10"}},
         true,
         "ZRLApplication0210.hex"},
        {"the factory table and the emulated foot", "0033", "0027", "0030", {{"00.30", "00.27", "00.33"}}, false, ""},
        {"no releases", "0001", "0027", "0030", {}, false, ""},
    };
    for (const TableCase& c : cases) {
        // Adds the name of the case to each failure message, since the expectations are the same
        // lines for all cases.
        SCOPED_TRACE(c.name);
        on([&] {
            ASL::CZrlVersions versions;
            // The record is filled before the table is asked, because the table decides from the
            // versions found there.
            versions.setApplicationVersion(c.application);
            versions.setBootloaderVersion(c.bootloader);
            versions.setHardwareRevision(c.hardware);
            ASL::CUpdateTable table(&versions);
            for (const ASL::CZrlVersionElement& release : c.releases) {
                // The table owns its releases, so it is given a new object and the element in the
                // case list stays untouched.
                table.addVersion(new ASL::CZrlVersionElement(
                    release.getHardwareRevision(), release.getBootloaderRevision(), release.getApplicationRevision()));
            }
            EXPECT_EQ(table.isUpdateNecessary(), c.necessary);
            // When no release fits, the name is empty, so a caller has to ask first whether an
            // update is necessary.
            EXPECT_EQ(table.getUpdateFileName(), c.fileName);
        });
    }
}

TEST(CUpdateTable, VersionNumbersReadTwoDigitsAndStopAtAnythingElse)
{
    struct NumberCase {
        const char* text;
        std::int32_t foot;
        std::int32_t table;
    };
    // Both functions read two pairs of digits and return the first times 100 plus the second. The
    // second pair starts at index 2 for the foot and at index 3, after the point, for the table. A
    // pair ends at the first character that is no digit. So "01.07" gives the foot 100, as its
    // second pair starts with the point, and the table 107; "1x07" gives 107 in both, and "x1.07"
    // gives 0 and 7.
    const NumberCase cases[] = {{"0107", 107, 107}, {"01.07", 100, 107}, {"1x07", 107, 107}, {"", 0, 0},
                                {"01", 100, 100},   {"01.7", 100, 107},  {"x1.07", 0, 7}};
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ASL::CUpdateTable::footVersionNumber(c.text), c.foot);
        EXPECT_EQ(ASL::CUpdateTable::tableRevisionNumber(c.text), c.table);
    }
}

TEST_F(UpdateTableOnThread, TheFactoryTableNamesTheEmulatedFootAndAForeignElementLeavesItEmpty)
{
    kvdtest::TraceCapture traces(kvdtest::TraceController::console);
    on([&] {
        ASL::CZrlVersions versions;
        ASL::CUpdateTable table(&versions);
        const std::string factory = kvdtest::factoryFileText("V/Config/Machine/ASL/ZrlUpdateTable1.xml");
        ASSERT_TRUE(cmditest::readScriptForm(table, factory));
        // Fatal, because the lines below use the first element.
        ASSERT_EQ(table.getVersions().size(), 1u);
        EXPECT_EQ(table.getVersions()[0]->getHardwareRevision(), "00.30");
        EXPECT_EQ(table.getVersions()[0]->getBootloaderRevision(), "00.27");
        EXPECT_EQ(table.getVersions()[0]->getApplicationRevision(), "00.33");
        EXPECT_EQ(table.getUpdateTableRevision(), "01.00");
        // Written back, it reads the same.
        ASL::CUpdateTable again(&versions);
        // A round trip: the table is written, wrapped in an enclosing element and read into a
        // second table, which must again hold one release.
        ASSERT_TRUE(cmditest::readScriptForm(again, "<root>" + writeXmlenv(table) + "</root>"));
        EXPECT_EQ(again.getVersions().size(), 1u);

        std::string foreign = factory;
        const std::string element = "<Element v=\"ASL::CZrlVersionElement\">";
        // Puts an element of another class in front of the genuine release. It brings its three
        // values along, so only its class makes it foreign.
        foreign.insert(foreign.find(element),
                       "<Element v=\"ASL_CSewWithZrl\"><ZRL_SWITCH_OFF_TIME>1 </ZRL_SWITCH_OFF_TIME>"
                       "<ZRL_NUMBER_OF_SECURING_STITCHES>1 </ZRL_NUMBER_OF_SECURING_STITCHES>"
                       "<ZRL_SEW_SECURING_STITCH_SPEED>1 </ZRL_SEW_SECURING_STITCH_SPEED></Element>");
        ASL::CUpdateTable soft(&versions);
        // Only the resulting table is looked at, not the return value of the load.
        cmditest::readScriptForm(soft, foreign);
        // The genuine release that follows the foreign element is dropped as well: one wrong
        // element empties the whole table, which then offers no update.
        EXPECT_TRUE(soft.getVersions().empty()) << "taken as an empty table";
    });
    EXPECT_NE(traces.text().find("table is taken as empty"), std::string::npos) << traces.text();
}

// ---- Firmware pages ----

// One Intel HEX record with its checksum; a wrong checksum when asked.
std::string hexRecord(std::uint32_t address, const std::vector<std::uint8_t>& data, std::uint8_t type = 0,
                      bool badChecksum = false)
{
    // The head takes nine characters: the colon, two digits of length, four of address and two of
    // type. The address must fit into 16 bits, or the field would grow wider than four digits.
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(data.size()), address, type);
    std::string record = text;
    // The checksum covers every byte of the record, the two address bytes singly. Sixteen bytes at
    // 0x0200 start the sum at 0x10 + 0x02 = 0x12.
    std::uint32_t sum = static_cast<std::uint32_t>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    for (const std::uint8_t byte : data) {
        std::snprintf(text, sizeof text, "%02X", byte);
        record += text;
        sum += byte;
    }
    // The checksum brings the sum of all bytes to a multiple of 256: a sum of 0x01 gives 0xFF. The
    // outer mask is needed for a sum of 0x00, where 0x100 has to become 00. A wrong checksum is
    // simply one too high.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF) + (badChecksum ? 1 : 0)) & 0xFF);
    return record + text + "\r\n";
}

// Length 0, address 0 and type 1; the sum is 1 and the checksum therefore FF.
const std::string kEndRecord = ":00000001FF\r\n";

// count records of 16 bytes from the byte address on; byte i of the file is i & 0xFF.
std::string dataRecords(std::uint32_t count, std::uint32_t address = 0)
{
    std::string text;
    for (std::uint32_t r = 0; r < count; ++r) {
        std::vector<std::uint8_t> data;
        for (std::uint32_t i = 0; i < 16; ++i) {
            // The pattern restarts at 0 after 256 bytes, so record 16 holds the same bytes as
            // record 0.
            data.push_back(static_cast<std::uint8_t>((r * 16 + i) & 0xFF));
        }
        text += hexRecord(address + r * 16, data);
    }
    return text;
}

// Feeds the text through the same streamer that reads objects. The pages end up in the caller's
// vector, which owns them.
bool readPages(const std::string& text, std::vector<std::unique_ptr<ASL::CPage>>& pages)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CString2ObjStreamer input(&reader, nullptr);
    return ASL::CPage::readAll(input, pages);
}

class FirmwarePages : public ::testing::Test {
protected:
    // The page size is static and counts 16-bit words: 64 words are 128 bytes or eight full
    // records. It is set before each test, because one of the tests below changes it.
    void SetUp() override { ASL::CPage::setPageSize(64); }

    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

TEST_F(FirmwarePages, AFileIsCutIntoPagesOfWholeRecords)
{
    std::vector<std::unique_ptr<ASL::CPage>> pages;
    // Twenty records are 320 bytes, which fill two pages of 128 and leave 64 for a third. The last
    // page is as long as its data and is not filled up.
    ASSERT_TRUE(readPages(dataRecords(20, 0x0200) + kEndRecord, pages));
    ASSERT_EQ(pages.size(), 3u);
    const std::uint32_t sizes[] = {128, 128, 64};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i]->getSize(), sizes[i]);
        // Addresses count words, not bytes. The file starts at byte 512, so the pages lie at 256,
        // 320 and 384.
        EXPECT_EQ(pages[i]->getAddress(), (0x0200 + 128 * i) / 2) << "the first record's byte address / 2";
        // The pages begin with bytes 0, 128 and 256 of the file, which are 0x00, 0x80 and again
        // 0x00 in the pattern.
        EXPECT_EQ(pages[i]->getByte(0), static_cast<std::uint8_t>((128 * i) & 0xFF));
    }
    EXPECT_STREQ(pages[0]->getName(), "PAGE");
    // Pages come from a pool of their own: three live pages use three blocks, and clearing the
    // vector gives them back.
    EXPECT_EQ(ASL::CPage::getPool().getUsedCount(), 3u);
    pages.clear();
    EXPECT_EQ(ASL::CPage::getPool().getUsedCount(), 0u);
}

TEST_F(FirmwarePages, AnEndRecordAfterAnExactlyFullPageMakesNoPageAndABadChecksumIsKeptAndTracedOnce)
{
    std::vector<std::unique_ptr<ASL::CPage>> pages;
    // Sixteen records are 256 bytes, exactly two pages, so the end record finds no page begun.
    ASSERT_TRUE(readPages(dataRecords(16) + kEndRecord, pages));
    ASSERT_EQ(pages.size(), 2u) << "no empty third page";

    std::vector<std::uint8_t> data(16, 0xAB);
    // Only the first record has a wrong checksum. Both hold the same bytes, and the page must have
    // all 32 of them.
    const std::string file = hexRecord(0, data, 0, true) + hexRecord(16, data) + kEndRecord;
    // Empties the capture, so the count below covers only the second file.
    traces.take();
    pages.clear();
    ASSERT_TRUE(readPages(file, pages));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->getSize(), 32u);
    EXPECT_EQ(pages[0]->getByte(5), 0xAB) << "the record's bytes are used";
    EXPECT_EQ(countText(traces.text(), "Read ZRL-Application-Software: Checksum-error"), 1u) << traces.text();
}

TEST_F(FirmwarePages, AMalformedFileFailsWithAnErrorTrace)
{
    std::vector<std::uint8_t> seventeen(17, 1);
    std::vector<std::uint8_t> three(3, 1);
    std::string notHex = dataRecords(1);
    // Index 3 is the first digit of the address, after the colon and the two digits of the length,
    // so the damage lies in the head of the record.
    notHex[3] = 'G';
    struct MalformedCase {
        const char* name;
        std::string file;
        std::uint32_t pageWords;
        const char* trace;
    };
    // Eight records fill a page exactly, but without an end record the file still counts as
    // incomplete. Twenty characters of a record are its head and eleven data digits, so the cut
    // falls inside the sixth byte. Three bytes are no whole number of words. With 160 words a page
    // takes all twenty records, 320 bytes, which is over the limit of 256. An end record alone
    // fails, although after a full page it is harmless.
    const MalformedCase cases[] = {
        {"a record over 16 bytes", hexRecord(0, seventeen) + kEndRecord, 64, "a data record of 17 bytes"},
        {"a field not hexadecimal", notHex + kEndRecord, 64, "not hexadecimal"},
        {"no end record", dataRecords(3), 64, "without its end record"},
        {"no end record after a full page", dataRecords(8), 64, "without its end record"},
        {"cut inside a record", dataRecords(1).substr(0, 20), 64, "not hexadecimal"},
        {"an odd page", hexRecord(0, three) + kEndRecord, 64, "a page of 3 bytes"},
        {"a page over 256 bytes", dataRecords(20) + kEndRecord, 160, "a page of 320 bytes"},
        {"only an end record", kEndRecord, 64, "a page of 0 bytes"},
        {"a page size of 0", dataRecords(2) + kEndRecord, 0, "a page of 0 bytes"},
        {"something else than a record", "garbage", 64, "without its end record"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be set for each case, as the size stays in force from one case to the next.
        ASL::CPage::setPageSize(c.pageWords);
        traces.take();
        std::vector<std::unique_ptr<ASL::CPage>> pages;
        EXPECT_FALSE(readPages(c.file, pages));
        // A failed read hands out nothing, not even pages that were complete before the fault, as
        // with the eight records that lack only their end record.
        EXPECT_TRUE(pages.empty());
        const std::string text = traces.text();
        // First the text common to all these errors, then the part that names the reason, so a
        // file refused for another reason than the intended one fails the case.
        EXPECT_NE(text.find("Read ZRL-Application-Software: "), std::string::npos) << text;
        EXPECT_NE(text.find(c.trace), std::string::npos) << text;
    }
}

} // namespace
