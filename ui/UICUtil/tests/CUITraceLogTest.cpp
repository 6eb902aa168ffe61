// The trace log: the list over the trace controller's snapshot, its entries, and the file it
// writes to the memory stick with the known parameter values.
#include "ui/UICUtil/CUITraceLog.h"
#include "ui/UICUtil/tests/UicUtilParameterSupport.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "messaging/TCSI/ITraceControlMgr.h"
#include "messaging/TCSI/ITraceController.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TCSI::CLogEntry;
using UICUtil::CUITraceLog;

// A trace controller whose log holds the records given to it.
class TlController : public TCSI::ITraceController {
public:
    void drain() override {}
    // Appends to the caller's vector and never clears it, so a list that must be replaced depends
    // on the log passing an empty one. The counter lets a test tell a fresh snapshot from reuse of
    // the records already held.
    void logSnapshot(std::vector<CLogEntry>& entries) override
    {
        ++snapshots;
        entries.insert(entries.end(), records.begin(), records.end());
    }
    TCSI::CWriterHandle createLogToFileWriter(const char*) override { return {}; }
    TCSI::CWriterHandle createLogWriter() override { return {}; }
    TCSI::CWriterHandle createTraceWriter() override { return {}; }
    void getTime(std::int32_t& seconds, std::int32_t& milliseconds) const override { seconds = milliseconds = 0; }
    bool isLogToFileEnabled() const override { return false; }
    bool isConnected() const override { return false; }
    void onAssertionFailed(std::uint32_t, const char*, std::int32_t) override {}
    void waitForCompletion() override {}

    // A snapshot copies these and leaves them in place, so a test changes or clears them to make
    // the controller's log differ from what the trace log holds.
    std::vector<CLogEntry> records;
    int snapshots = 0;
};

class TlManager : public TCSI::ITraceControlMgr {
public:
    void initialize() override {}
    // Hands out a plain pointer that may be null; a test clears it to stand for a manager with no
    // controller.
    TCSI::ITraceController* getTraceController() override { return controller; }
    TCSI::ITraceController* controller = nullptr;
};

class TraceLog : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        // The earlier manager is kept so that TearDown can put it back. The controller is set
        // before the manager is installed, so the log created below finds both ready.
        previous = TCSI::ITraceControlMgr::peekInstance();
        manager.controller = &controller;
        TCSI::ITraceControlMgr::setInstance(&manager);
        ASSERT_TRUE(onUi([&] {
            log = new CUITraceLog;
            log->create();
            log->addObserver(&observer);
        }));
    }
    void TearDown() override
    {
        // The log is shut down on the UI thread while the test's manager is still installed;
        // restoring the previous one first would let the log end under a different manager.
        EXPECT_TRUE(onUi([&] {
            log->removeObserver(&observer);
            log->terminate();
        }));
        TCSI::ITraceControlMgr::setInstance(previous);
        uicutiltest::ModelFixture::TearDown();
    }
    // Sends one parameter change from the UI thread and settles before returning, so consecutive
    // calls are handled one at a time.
    void announce(const PARI::ParameterConstPtr& parameter)
    {
        ASSERT_TRUE(onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(parameter); }));
        ASSERT_TRUE(settle());
    }
    static std::string fileText(const fsatest::MachineFilesRoot& root)
    {
        // Binary mode keeps every "\r\n" as written, so the comparison is byte for byte. A missing
        // file reads as an empty string.
        std::ifstream file(root.path() / "PC_CARD" / "log.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    TCSI::ITraceControlMgr* previous = nullptr;
    TlController controller;
    TlManager manager;
    CUITraceLog* log = nullptr;
    uicutiltest::CountingObserver observer;
};

TEST_F(TraceLog, TheListShowsTheSnapshotWithTheNewestRecordSelected)
{
    // The maximum is the record count minus one, so zero records give -1 and the three records
    // below give 2.
    EXPECT_EQ(log->getMaximum(), -1.0f) << "no records yet";
    EXPECT_EQ(log->getValue(), -1.0f);
    controller.records = {CLogEntry("SYM", 1, "halt", "main", 1), CLogEntry("UICUtil", 3, "slow", "ui", 1),
                          CLogEntry("???", 7, "odd level", "ui", 2)};
    ASSERT_TRUE(onUi([&] { log->getDoSnapshotAction()->execute(0.0f); }));
    // One notification for the whole snapshot, not one per record.
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(log->getMaximum(), 2.0f);
    EXPECT_EQ(log->getValue(), 2.0f);
    EXPECT_EQ(log->getMinimum(), 0.0f);

    ASSERT_TRUE(onUi([&] {
        // Three records allow indices 0 to 2, so 3 is just past the end. NaN fails every ordered
        // comparison and 1e30 fits no integer index, so both must be turned away before the float
        // is converted.
        EXPECT_EQ(log->entryForValue(3.0f), nullptr);
        EXPECT_EQ(log->entryForValue(-1.0f), nullptr);
        EXPECT_EQ(log->entryForValue(std::numeric_limits<float>::quiet_NaN()), nullptr);
        EXPECT_EQ(log->entryForValue(1e30f), nullptr);
        struct Case {
            float value;
            const char* line;
            bool active;
            bool selected;
        };
        for (const Case& c : {Case{0.0f, "SYM/main>halt", true, false}, Case{1.0f, "UICUtil/ui>slow", false, true},
                              Case{2.9f,
                                   "???"
                                   "/ui>odd level",
                                   false, false}}) {
            UIF::CUIFPresentationModel* entry = log->entryForValue(c.value);
            ASSERT_NE(entry, nullptr);
            // The reference is held while the entry is used. The checks after it are EXPECTs,
            // which carry on after a failure, so the release is still reached.
            entry->addRef();
            EXPECT_STREQ(entry->getTextProvider()->getText(), c.line);
            EXPECT_EQ(entry->getTextProvider(), entry->getTextProvider()) << "made once";
            EXPECT_EQ(entry->isActive(), c.active) << c.line;
            EXPECT_EQ(entry->isSelected(), c.selected) << c.line;
            entry->release();
        }
    }));

    // A new snapshot replaces the list; without a controller it is empty and still notifies.
    controller.records = {CLogEntry("A", 2, "only", "t", 1)};
    // One record gives a maximum of 0; adding to the three old ones would give 3.
    ASSERT_TRUE(onUi([&] { log->doSnapshot(); }));
    EXPECT_EQ(log->getMaximum(), 0.0f);
    manager.controller = nullptr;
    ASSERT_TRUE(onUi([&] { log->doSnapshot(); }));
    EXPECT_EQ(log->getMaximum(), -1.0f);
    // Three snapshots, three notifications, the empty one included.
    EXPECT_EQ(observer.count, 3);
}

TEST_F(TraceLog, WritingPutsTheParametersAndTheRecordsIntoTheLogFileOnTheStick)
{
    fsatest::MachineFilesRoot root("tracelog");
    // Longer than the new text, so a write that did not truncate would leave a tail of x
    // characters.
    root.put("PC_CARD/log.txt", std::string(5000, 'x'));
    // One of each kind of value, in the dictionary's name order.
    announce(uicutiltest::tempParameter(95, std::int32_t{-7}));
    // 136 comes before 104 here and in the file, so the lines are not sorted by parameter number.
    announce(uicutiltest::tempParameter(136, true));
    // Written with two decimals, as 2.35.
    announce(uicutiltest::tempParameter(104, 2.345f));
    // 80 characters, of which the file keeps the first 60, so no b appears.
    announce(uicutiltest::tempParameter(145, std::string(60, 'a') + std::string(20, 'b')));
    // A parameter without a value gets no line in the expected text.
    announce(uicutiltest::nullParameter(586));
    // Levels 1 to 4 cover the prefixes, and 9 shows that an unknown level is written as Info. Each
    // prefix is padded to ten characters so the records line up.
    controller.records = {CLogEntry("SYM", 1, "f", "main", 1), CLogEntry("PAR", 2, "e", "main", 1),
                          CLogEntry("UICUtil", 3, "w", "ui", 1), CLogEntry("UICUtil", 4, "i", "ui", 1),
                          CLogEntry("X", 9, "nine", "ui", 1)};

    ASSERT_TRUE(onUi([&] { log->getWriteSnapshotToUSBStickAction()->execute(0.0f); }));
    EXPECT_EQ(controller.snapshots, 1) << "an empty list is snapshot first";
    const std::string expected = "*** Params Begin ***\r\n"
                                 "EBY_AUDIO_DESIGN_FINISHED_BEEP_TYPE: -7\r\n"
                                 "EBY_AUTO_THREAD_CUTTER_IS_ON: true\r\n"
                                 "EBY_FABRIC_THICKNESS: 2.35\r\n"
                                 "EBY_FONT_FILE_SUPPORTED_CHARACTERS: " +
                                 std::string(60, 'a') +
                                 "\r\n"
                                 "*** Params End ***\r\n"
                                 "!!Fatal:  SYM/main>f\r\n"
                                 "!!Error:  PAR/main>e\r\n"
                                 "!Warning: UICUtil/ui>w\r\n"
                                 "Info:     UICUtil/ui>i\r\n"
                                 "Info:     X/ui>nine\r\n";
    EXPECT_EQ(fileText(root), expected) << "the old, longer file is replaced";

    // The same records again, though the controller's log has moved on: the file is replaced.
    controller.records.clear();
    // The list still holds its five records, so no new snapshot is taken; one would find the
    // controller empty and lose the record lines. Equal text also shows that the second write does
    // not append.
    ASSERT_TRUE(onUi([&] { log->writeSnapshotToUSBStick(); }));
    EXPECT_EQ(controller.snapshots, 1);
    EXPECT_EQ(fileText(root), expected);
}

TEST_F(TraceLog, WithoutFileAccessNothingIsWritten)
{
    controller.records = {CLogEntry("SYM", 1, "f", "main", 1)};
    // No machine files root exists in this test, so the write has no stick to go to. A maximum of
    // 0 means the one record still reached the list.
    ASSERT_TRUE(onUi([&] { log->writeSnapshotToUSBStick(); }));
    EXPECT_EQ(log->getMaximum(), 0.0f) << "the snapshot is still taken";
}

} // namespace
