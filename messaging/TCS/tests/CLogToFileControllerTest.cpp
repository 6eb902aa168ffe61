// The log-to-file controller on a framework thread of its own: lines handed over by writers on
// the test's thread, the write command that puts them into files through the file access, the
// failures that keep them, and the enable message.
#include "messaging/TCS/CLogToFileController.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/tests/MsgiTestSupport.h"
#include "messaging/TCS/CLogToFileWriter.h"
#include "messaging/TCS/CMsgTCSEnableLogToFile.h"
#include "messaging/TCS/CMsgTCSWriteLogToFile.h"
#include "messaging/TCS/tests/TcsTestSupport.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/FSAWin32/CFileAccessFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A host writer that fails from its write number failAt on (counted from 1), as on a full medium.
class FailingWriter : public FSAI::IWriter {
public:
    FailingWriter(std::unique_ptr<FSAI::IWriter> inner, int failAt) : m_inner(std::move(inner)), m_failAt(failAt) {}
    std::int32_t tell() override { return m_inner->tell(); }
    bool isOk() const override { return !m_failed && m_inner->isOk(); }
    void seek(std::int32_t offset, std::int32_t origin) override { m_inner->seek(offset, origin); }
    std::uint32_t write(const void* data, std::uint32_t length) override
    {
        if (++m_writes >= m_failAt) {
            m_failed = true;
            return 0;
        }
        return m_inner->write(data, length);
    }

private:
    std::unique_ptr<FSAI::IWriter> m_inner;
    int m_failAt;
    int m_writes = 0;
    bool m_failed = false;
};

// The host's file access whose writers for one path fail.
class FailingWrites : public FSAWin32::CFileAccessFactory {
public:
    FailingWrites(std::string path, int failAt) : m_path(std::move(path)), m_failAt(failAt) {}
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string& path, bool truncate) override
    {
        std::unique_ptr<FSAI::IWriter> writer = CFileAccessFactory::createWriter(medium, path, truncate);
        if (path != m_path) {
            return writer;
        }
        return std::make_unique<FailingWriter>(std::move(writer), m_failAt);
    }

private:
    std::string m_path;
    int m_failAt;
};

class LogToFile : public msgitest::Framework {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(root.empty());
        for (const char* folder : {"V/Log", "work"}) {
            fs::create_directories(root / folder);
        }
        msgitest::Framework::SetUp();
        MSGI::IMsgChannel::releaseHeldMessages();
        thread = makeThread("TCS", msgitest::kLowest);
        senderThread = makeThread("SND", msgitest::kNormal);
        controller = makeOn<TCS::CLogToFileController>(thread, thread);
        ASSERT_NE(controller, nullptr);
        ASSERT_TRUE(runOn(thread, [this] { controller->startBehavior(); }));
    }
    void TearDown() override
    {
        // The receivers go on their own thread; the lines still pending go with the controller.
        EXPECT_TRUE(runOn(thread, [this] { controller.reset(); }));
        msgitest::Framework::TearDown();
    }

    // Writes one line on the test's thread; the controller gets it by event.
    void logLine(const char* fileName, const std::string& text)
    {
        TCSI::CWriterHandle writer(new TCS::CLogToFileWriter(fileName, controller.get()));
        writer->writeString(text);
    }
    // Everything handed over or sent before has been handled once this returns.
    std::size_t pendingCount()
    {
        std::size_t count = 0;
        EXPECT_TRUE(runOn(senderThread, [] {}));
        EXPECT_TRUE(runOn(thread, [&] { count = controller->getPendingCount(); }));
        return count;
    }
    void sendWrite(const std::string& folder, const std::string& fileName)
    {
        ASSERT_TRUE(runOn(senderThread, [&] {
            TCS::CMsgTCSWriteLogToFile::CMsgTCSWriteLogToFileSender sender;
            sender.send(folder, fileName);
        }));
        pendingCount();
    }
    // A host file by its path below the machine root, "<none>" when there is none.
    std::string file(const std::string& relative) const
    {
        std::ifstream in(root / relative, std::ios::binary);
        if (!in) {
            return "<none>";
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void putFile(const std::string& relative, const std::string& bytes) const
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << bytes;
    }
    std::size_t fileCount(const std::string& folder) const
    {
        std::size_t count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            count += entry.is_regular_file() ? 1 : 0;
        }
        return count;
    }

    // The file access over a fresh machine root, both gone with the fixture.
    tcstest::MachineRoot machine;
    const fs::path& root = machine.path();
    FwThread* thread = nullptr;
    FwThread* senderThread = nullptr;
    msgitest::OnThreadPtr<TCS::CLogToFileController> controller;
};

TEST_F(LogToFile, KeepsTheNewest6000LinesAndWritesThemInArrivalOrder)
{
    // In batches, so that the controller's event queue never overflows.
    constexpr int kLines = 6001;
    for (int i = 0; i < kLines; ++i) {
        logLine("many.txt", "line " + std::to_string(i));
        if (i % 40 == 39) {
            pendingCount();
        }
    }
    EXPECT_EQ(pendingCount(), 6000u);

    sendWrite("V:\\Log", "many.txt");
    EXPECT_EQ(pendingCount(), 0u);
    const std::string text = file("V/Log/many.txt");
    EXPECT_EQ(text.rfind("line 1\r\nline 2\r\n", 0), 0u) << "line 0 was dropped";
    EXPECT_EQ(text.size() - text.rfind("line 6000\r\n"), std::string("line 6000\r\n").size());
    EXPECT_EQ(text.find("line 0\r\n"), std::string::npos);
}

TEST_F(LogToFile, ANamedWriteTakesOnlyThatFileAndJoinsFolderAndNameWithOneSlash)
{
    struct Case {
        const char* folder;
        const char* fileName;
        const char* host; // below the machine root
    };
    const Case cases[] = {
        {"a\\b", "f.txt", "work/a/b/f.txt"},   {"a/b/", "f.txt", "work/a/b/f.txt"},
        {"V:\\Log\\", "g.txt", "V/Log/g.txt"}, {"a", "sub\\h.txt", "work/a/sub/h.txt"},
        {"", "plain.txt", "work/plain.txt"},
    };
    fs::create_directories(root / "work/a/b");
    fs::create_directories(root / "work/a/sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        fs::remove(root / c.host);
        logLine(c.fileName, "one");
        logLine("other.txt", "kept");
        logLine(c.fileName, "two");
        EXPECT_EQ(pendingCount(), 3u);
        sendWrite(c.folder, c.fileName);
        EXPECT_EQ(file(c.host), "one\r\ntwo\r\n");
        EXPECT_EQ(pendingCount(), 1u) << "the other file's line stays";
        sendWrite("a", "other.txt");
        EXPECT_EQ(file("work/a/other.txt"), "kept\r\n");
    }
    putFile("work/a/b/f.txt", "old contents, longer than the new");
    logLine("f.txt", "new");
    sendWrite("a/b", "f.txt");
    EXPECT_EQ(file("work/a/b/f.txt"), "new\r\n") << "an existing file is emptied first";
}

TEST_F(LogToFile, AnEmptyFileNameWritesEveryFileAndLeavesNothingPending)
{
    fs::create_directories(root / "work/logs");
    logLine("a.txt", "1");
    logLine("b.txt", "2");
    logLine("a.txt", "3");
    logLine("c.txt", "");
    sendWrite("logs", "");
    EXPECT_EQ(pendingCount(), 0u);
    EXPECT_EQ(file("work/logs/a.txt"), "1\r\n3\r\n");
    EXPECT_EQ(file("work/logs/b.txt"), "2\r\n");
    EXPECT_EQ(file("work/logs/c.txt"), "\r\n");
    EXPECT_EQ(fileCount("work/logs"), 3u);

    fs::remove_all(root / "work/logs");
    fs::create_directories(root / "work/logs");
    sendWrite("logs", "");
    EXPECT_EQ(fileCount("work/logs"), 0u) << "nothing pending: no file";
}

TEST_F(LogToFile, AFileThatCannotBeCreatedIsTracedAndKeepsItsLines)
{
    showTraces();
    logLine("f.txt", "first");
    logLine("g.txt", "second");
    logLine("f.txt", "third");

    kvdtest::TraceCapture capture;
    sendWrite("a\\b", "f.txt"); // no folder a/b yet
    std::string out = capture.text();
    EXPECT_NE(out.find("TCS/Error/Default> Failed to create LogFile: a/b/f.txt"), std::string::npos) << out;
    EXPECT_EQ(pendingCount(), 3u);

    fs::create_directories(root / "work/a/b");
    sendWrite("a\\b", "");
    EXPECT_EQ(file("work/a/b/f.txt"), "first\r\nthird\r\n");
    EXPECT_EQ(file("work/a/b/g.txt"), "second\r\n");
    EXPECT_EQ(pendingCount(), 0u);

    // Without any file access the lines wait as well.
    logLine("f.txt", "later");
    FSAI::IAbstractFactory::deleteInstance();
    kvdtest::TraceCapture withoutFileAccess;
    sendWrite("a", "f.txt");
    out = withoutFileAccess.text();
    EXPECT_NE(out.find("Failed to create LogFile: a/f.txt"), std::string::npos) << out;
    EXPECT_EQ(pendingCount(), 1u);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
}

TEST_F(LogToFile, AFailedWriteKeepsEveryLineOfTheFileForTheNextCommand)
{
    FSAI::IAbstractFactory::deleteInstance();
    FSAI::IAbstractFactory::setInstance(new FailingWrites("g.txt", 3)); // the second line's text
    showTraces();
    logLine("g.txt", "first");
    logLine("h.txt", "other");
    logLine("g.txt", "second");

    kvdtest::TraceCapture capture;
    sendWrite("", "g.txt");
    const std::string out = capture.text();
    EXPECT_NE(out.find("TCS/Error/Default> Failed to write LogFile: g.txt"), std::string::npos) << out;
    EXPECT_EQ(pendingCount(), 3u) << "the line written before the failure stays too";

    FSAI::IAbstractFactory::deleteInstance();
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory);
    sendWrite("", "");
    EXPECT_EQ(file("work/g.txt"), "first\r\nsecond\r\n");
    EXPECT_EQ(file("work/h.txt"), "other\r\n");
    EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(LogToFile, TheEnableMessageSwitchesTheFlag)
{
    EXPECT_FALSE(controller->isEnabled());
    for (bool enable : {true, true, false, true}) {
        ASSERT_TRUE(runOn(senderThread,
                          [enable] { TCS::CMsgTCSEnableLogToFile::CMsgTCSEnableLogToFileSender().send(enable); }));
        pendingCount();
        EXPECT_EQ(controller->isEnabled(), enable);
    }
    // The flag is for the callers; writers hand their lines over either way.
    logLine("f.txt", "still kept");
    EXPECT_EQ(pendingCount(), 1u);
}

TEST_F(LogToFile, LinesBeforeTheStartAndWithoutAControllerAreLost)
{
    auto idle = makeOn<TCS::CLogToFileController>(thread, thread);
    {
        TCS::CLogToFileWriter writer("f.txt", idle.get());
        writer.writeString("before the start");
    }
    {
        TCS::CLogToFileWriter writer("f.txt", nullptr);
        writer.writeString("nowhere");
    }
    std::size_t idleCount = 1;
    ASSERT_TRUE(runOn(thread, [&] {
        idleCount = idle->getPendingCount();
        idle.reset();
    }));
    EXPECT_EQ(idleCount, 0u);
    EXPECT_EQ(pendingCount(), 0u);
}

TEST(LogToFileMessages, AttributesKeepTheirNamesAndOrder)
{
    TCS::CMsgTCSWriteLogToFile write("V:\\Log", "a.txt");
    TCS::CMsgTCSEnableLogToFile enable(true);
    msgitest::TextWriter writeText;
    writeText.streamComplexType(write);
    msgitest::TextWriter enableText;
    enableText.streamComplexType(enable);
    EXPECT_EQ(writeText.text, "CMsgTCSWriteLogToFile FilePrefix=\"V:\\Log\" FileName=\"a.txt\"");
    EXPECT_EQ(enableText.text, "CMsgTCSEnableLogToFile Enable=true");

    TCS::CMsgTCSWriteLogToFile read;
    msgitest::TextReader reader({{"FilePrefix", "logs"}, {"FileName", ""}});
    reader.streamComplexType(read);
    EXPECT_EQ(read.getFilePrefix(), "logs");
    EXPECT_EQ(read.getFileName(), "");
}

} // namespace
