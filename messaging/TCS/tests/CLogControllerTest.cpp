// The log: records gathered in memory (the log writer's, and every observable's warnings and
// worse) and written to logData.log, rotated to logData.bak at 64 KiB, decoded for snapshots,
// resynchronised at the sync record of the next start, and written out at the end without the
// file access that the tear-down has deleted by then.
#include "messaging/TCS/tests/TcsTestSupport.h"

#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCS/CLogController.h"
#include "messaging/TCS/CTraceLevelControl.h"
#include "messaging/TCS/TcsEvents.h"
#include "messaging/TCS/TcsTrace.h"
#include "messaging/TCSI/CLogEntry.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/CTraceWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using TCS::CLogController;

// Bytes of one binary trace record of the observable "TCS"; fill writes the values.
template <class Fill>
std::string recordBytes(Fill fill, std::int32_t level = TCSI::kTraceWarning)
{
    std::string bytes;
    {
        TCSI::CWriterHandle sink(new SERI::CBinaryBufferWriter(bytes));
        TCSI::CTraceWriter record(TCS::g_trace.getId(), 7, level, TCSI::kCategoryDefault, sink);
        fill(record);
    }
    return bytes;
}

std::vector<TCSI::CLogEntry> decode(const std::string& bytes)
{
    std::vector<TCSI::CLogEntry> entries;
    CLogController::decodeRecords(bytes, TCS::CTraceLevelControl(), entries);
    return entries;
}

class LogController : public tcstest::ControllerFixture {
protected:
    // A log controller of its own on the thread, started.
    void startLog()
    {
        onThread([&] {
            log = std::make_unique<CLogController>(&levels, thread);
            log->startBehavior();
        });
    }
    void TearDown() override
    {
        if (log != nullptr) {
            onThread([&] { log.reset(); });
        }
        ControllerFixture::TearDown();
    }

    TCS::CTraceLevelControl levels;
    std::unique_ptr<CLogController> log;
};

TEST_F(LogController, ASnapshotOfAFreshSystemHoldsTheSyncRecordOfTheStart)
{
    startController();
    std::vector<TCSI::CLogEntry> entries;
    controller->logSnapshot(entries);
    entries = tcstest::tcsEntriesOf(entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getObservableName(), "TCS");
    EXPECT_EQ(entries[0].getThreadName(), "Main") << "the thread that started the controller";
    EXPECT_EQ(entries[0].getLevel(), TCSI::kTraceInfo);
    EXPECT_EQ(entries[0].getCategory(), TCSI::kCategoryProcessing);
    EXPECT_TRUE(tcstest::isStamped(entries[0].getText(), "+-*lOgSyNc*-+")) << entries[0].getText();
    EXPECT_EQ(entries[0].getLine(), "TCS/Main>" + entries[0].getText());
}

TEST_F(LogController, WarningsErrorsAndFatalErrorsOfTheObservablesReachTheLogAndInfoDoesNot)
{
    startController();
    TCSI::CTraceObservable observable("LOGT", TCSI::kTraceInfo);
    struct Case {
        std::int32_t level;
        const char* text;
        bool logged;
    };
    const Case cases[] = {{TCSI::kTraceFatalError, "fatal 1", true},
                          {TCSI::kTraceError, "error 2", true},
                          {TCSI::kTraceWarning, "warning 3", true},
                          {TCSI::kTraceInfo, "info 4", false}};
    for (const Case& c : cases) {
        observable.getWriter(c.level, TCSI::kCategoryDefault)->writeCString(c.text);
    }
    settle();
    std::vector<TCSI::CLogEntry> entries;
    controller->logSnapshot(entries);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const TCSI::CLogEntry& entry) {
            return entry.getText().find(c.text) != std::string::npos;
        });
        ASSERT_EQ(found != entries.end(), c.logged);
        if (c.logged) {
            EXPECT_EQ(found->getObservableName(), "LOGT");
            EXPECT_EQ(found->getLevel(), c.level);
            EXPECT_TRUE(tcstest::isStamped(found->getText(), c.text)) << found->getText();
        }
    }
}

TEST_F(LogController, RecordsOfTheLogWriterAndTheTickEveryFiveMinutesReachTheLog)
{
    startController();
    {
        TCSI::CWriterHandle writer = controller->createLogWriter();
        TCSI::CTraceWriter record(TCS::g_trace.getId(), TCSI::kTraceError, TCSI::kCategoryIn, writer);
        record.writeCString("part one, ");
        writer->flush(); // a part of the record travels on its own
        record.writeCString("part two");
    }
    settle();
    EXPECT_TRUE(controller->getLogController().isLogging());
    s_ticks.tick(CLogController::kTickMs / 10);
    settle();
    std::vector<TCSI::CLogEntry> entries;
    controller->logSnapshot(entries);
    entries = tcstest::tcsEntriesOf(entries);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(tcstest::isStamped(entries[1].getText(), "part one, part two")) << entries[1].getText();
    EXPECT_EQ(entries[1].getLevel(), TCSI::kTraceError);
    EXPECT_TRUE(tcstest::isStamped(entries[2].getText(), "tick(5min)")) << entries[2].getText();
}

TEST_F(LogController, AFullLogFileBecomesTheBackupAfterTheNextWrite)
{
    {
        std::filesystem::create_directories(root.workFile(""));
        std::ofstream(root.workFile(CLogController::kLogFileName), std::ios::binary) << std::string(65000, 'a');
        std::ofstream(root.workFile(CLogController::kBackupFileName), std::ios::binary) << "old";
    }
    startLog();
    onThread([&] { log->flush(); });
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(root.workFile(CLogController::kLogFileName)));
    ASSERT_GT(size, 65000u) << "appended behind what the file held";

    onThread([&] {
        log->appendData(std::string(65535 - size, 'b'));
        log->flush();
    });
    EXPECT_EQ(std::filesystem::file_size(root.workFile(CLogController::kLogFileName)), 65535u);
    EXPECT_EQ(root.read(CLogController::kBackupFileName), "old") << "one byte short: no rename";

    onThread([&] {
        log->appendData("c");
        log->flush();
    });
    EXPECT_EQ(std::filesystem::file_size(root.workFile(CLogController::kBackupFileName)), 65536u);
    EXPECT_EQ(root.read(CLogController::kBackupFileName).substr(0, 3), "aaa");
    EXPECT_EQ(std::filesystem::file_size(root.workFile(CLogController::kLogFileName)), 0u) << "a new log file";
}

TEST_F(LogController, AnAssertionIsWrittenToTheFileAtOnce)
{
    startLog();
    onThread([&] { log->logAssertion(4711, "messaging/XYZ/CThing.cpp", 42); });
    std::vector<TCSI::CLogEntry> entries = decode(root.read(CLogController::kLogFileName));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].getText(), "Assertion failed! (messaging/XYZ/CThing.cpp:42)");
    EXPECT_EQ(entries[1].getLevel(), TCSI::kTraceFatalError);
    EXPECT_EQ(entries[1].getCategory(), TCSI::kCategoryDefault);
    EXPECT_EQ(log->getBufferedSize(), 0u);
}

TEST_F(LogController, WhatTheBufferHoldsAtTheEndIsWrittenWithoutTheFileAccess)
{
    startLog();
    onThread([&] { log->appendData(recordBytes([](BTI::ITypedWriter& r) { r.writeCString("last words"); })); });
    ASSERT_GT(log->getBufferedSize(), 0u);
    EXPECT_EQ(root.read(CLogController::kLogFileName).find("last words"), std::string::npos);
    FSAI::IAbstractFactory::deleteInstance(); // as the tear-down does before the log goes
    onThread([&] { log.reset(); });
    std::vector<TCSI::CLogEntry> entries = decode(root.read(CLogController::kLogFileName));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].getText(), "last words");
}

TEST_F(LogController, AFileThatCannotBeOpenedIsTracedAndTheLogGoesOn)
{
    std::filesystem::create_directories(root.workFile(CLogController::kLogFileName)); // a folder in its way
    TCS::CConsoleTraceController console;
    TCSI::setTraceController(&console);
    kvdtest::TraceCapture capture;
    startLog();
    onThread([&] {
        log->appendData(std::string(2000, 'x'));
        log->flush();
    });
    std::string output = capture.text();
    TCSI::setTraceController(nullptr);
    EXPECT_EQ(log->getBufferedSize(), 0u) << "nothing piles up";
    const std::string line = "TCS/Error/Default> Cannot open the log file logData.log\n";
    EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_EQ(output.find(line), output.rfind(line)) << "traced once while it lasts";
}

TEST(LogDecoding, EveryValueIsRenderedAsText)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    std::string bytes = recordBytes([&](BTI::ITypedWriter& r) {
        BTI::CByteArray array;
        r.writeBool(true).writeBool(false);
        r.writeFloat(infinity).writeFloat(-infinity).writeFloat(notANumber).writeFloat(1.5f);
        r.writeDouble(-2.25).writeDouble(1e300);
        r.writeULong(0xFFFFFFFFu).writeLong(-7).writeShort(-3).writeUShort(65535);
        r.writeByteArray(array).writeChar('c').writeUChar('u').writeString("!");
    });
    char wide[400];
    std::snprintf(wide, sizeof wide, "%.3f", 1e300);
    std::vector<TCSI::CLogEntry> entries = decode(bytes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getText(), std::string("truefalse --NAN--  --NAN--  --NAN-- 1.500-2.250") +
                                        std::string(wide, CLogController::kValueTextSize) +
                                        "-1-7-365535[Smoked CByteArray...]cu!");
    EXPECT_EQ(entries[0].getObservableName(), "TCS");
    EXPECT_EQ(entries[0].getThreadName(), "???");
    EXPECT_EQ(entries[0].getLevel(), TCSI::kTraceWarning);
}

TEST(LogDecoding, UnknownTagsAreSkippedAndUnknownObservablesHaveNoName)
{
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(bytes);
        writer.writeULong(0x0BADF00D).writeUChar(2).writeUChar(1).writeULong(0);
        writer.writeChar(12).writeChar(4).writeString("after").writeChar(11);
    }
    std::vector<TCSI::CLogEntry> entries = decode(bytes);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].getText(), "after");
    EXPECT_EQ(entries[0].getObservableName(), "???");
}

TEST(LogDecoding, ARecordCutOffByTheEndIsKeptWithWhatCame)
{
    std::string bytes = recordBytes([](BTI::ITypedWriter& r) { r.writeCString("whole"); }) +
                        recordBytes([](BTI::ITypedWriter& r) { r.writeCString("cut off").writeLong(5); });
    bytes.resize(bytes.size() - 3); // the end tag and two bytes of the number
    std::vector<TCSI::CLogEntry> entries = decode(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].getText(), "whole");
    EXPECT_EQ(entries[1].getText(), "cut off");
}

TEST(LogDecoding, TheSyncRecordOfTheNextStartEndsARecordCutOffInAString)
{
    // A run ended while it wrote a long string: its length promises more bytes than came.
    std::string cut = recordBytes([](BTI::ITypedWriter& r) { r.writeString(std::string(100, 'a')); });
    cut.resize(cut.size() - 91);
    std::string sync =
        recordBytes([](BTI::ITypedWriter& r) { r.writeCString(CLogController::kSyncMarker); }, TCSI::kTraceInfo);
    std::string next = recordBytes([](BTI::ITypedWriter& r) { r.writeString(std::string(200, 'n')); });
    std::vector<TCSI::CLogEntry> entries = decode(cut + sync + next);
    ASSERT_EQ(entries.size(), 2u);
    const std::string& text = entries[0].getText();
    EXPECT_EQ(text.substr(0, 9), std::string(9, 'a'));
    EXPECT_EQ(text.substr(text.size() - 13), CLogController::kSyncMarker) << "cut just after the marker";
    EXPECT_EQ(entries[1].getText(), std::string(200, 'n')) << "the next record is whole again";
}

} // namespace
