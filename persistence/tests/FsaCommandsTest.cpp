// The file-system script commands. The EEPROM's: formatting, and writing and reading one
// fixed-data word by its address into a session variable, each under the EEPROM lock; refused
// addresses, a missing device and a failing one fail the command. The files': writing bytes in
// pieces with or without truncation, making folders, refusing paths that leave the machine root,
// and failing on a short write.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "persistence/FSACmd/CCmdFSAEepromReadFixedData.h"
#include "persistence/FSACmd/CCmdFSAEepromWriteFixedData.h"
#include "framework/testsupport/TraceCapture.h"
#include "persistence/FSACmd/CCmdFSADirectoryMake.h"
#include "persistence/FSACmd/CCmdFSAFormatEeprom.h"
#include "persistence/FSACmd/CCmdFSAWriteFile.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "persistence/FSAI/IFileEnumerator.h"
#include "persistence/FSAI/IReader.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// An EEPROM of fixed words in a map.
class CWordEeprom : public FSAI::IEepromDevice {
public:
    bool format() override
    {
        ++formats;
        return works;
    }
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        if (!works) {
            return false;
        }
        value = words[index];
        return true;
    }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        if (works) {
            words[index] = value;
        }
        return works;
    }
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    std::map<std::int32_t, std::int32_t> words;
    bool works = true;
    int formats = 0;
};

std::int32_t readCommand(const std::string& text, SERI::IComplexType& command)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(command);
    return streamer.getStatus();
}

class EepromCommands : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        session.reset();
        cmditest::Framework::TearDown();
        if (FSAI::IEepromDevice::exists()) {
            FSAI::IEepromDevice::deleteInstance();
        }
    }

    CWordEeprom* install()
    {
        auto* device = new CWordEeprom;
        FSAI::IEepromDevice::setInstance(device);
        return device;
    }

    // Reads the command from its script form and runs it in the session; its outcome.
    bool run(CMDI::ICmd& command, const std::string& attributes = std::string())
    {
        if (!attributes.empty()) {
            const std::string name = command.getName();
            EXPECT_EQ(readCommand("<root><" + name + ">" + attributes + "</" + name + "></root>", command),
                      SERI::kStreamGood);
        }
        cmditest::RecordingCallback callback(sessionThread);
        command.init(session.get());
        command.prepare();
        command.execute(&callback);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_TRUE(flush(sessionThread));
        return !callback.outcomes().empty() && callback.outcomes()[0].successful;
    }

    double variable(const std::string& name)
    {
        double value = -12345;
        session->getVariableContext(true)->getVariable(name, value);
        return value;
    }

    FwThread* sessionThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
};

TEST_F(EepromCommands, WriteAndReadAFixedWordOfTheAcceptedAddresses)
{
    CWordEeprom* device = install();
    device->words[61] = 7;
    // Word 0, the layout version, is read but never written: a script that wrote it made the
    // device format the whole EEPROM at its next access.
    struct Case {
        const char* address;
        bool writable;
        bool readable;
    };
    const Case cases[] = {{"0", false, true},   {"1", true, true},    {"61", true, true},
                          {"62", false, false}, {"-1", false, false}, {"255", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        device->words.clear();
        device->words[std::stoi(c.address)] = 5;
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        FSACmd::CCmdFSAEepromWriteFixedData write;
        EXPECT_EQ(run(write, std::string("<Address>") + c.address + "</Address><Data>-42</Data>"), c.writable);
        EXPECT_EQ(device->words.at(std::stoi(c.address)), c.writable ? -42 : 5);
        EXPECT_EQ(trace.text().find("layout version") != std::string::npos, std::string(c.address) == "0")
            << trace.text();

        session->getVariableContext(true)->setVariable("Word", 1);
        FSACmd::CCmdFSAEepromReadFixedData read;
        EXPECT_EQ(run(read, std::string("<Address>") + c.address + "</Address><Variable>\"Word\"</Variable>"),
                  c.readable);
        const int stored = c.writable ? -42 : 5;
        EXPECT_EQ(variable("Word"), c.readable ? stored : 1) << "a refused read leaves the variable";
    }

    // Read from no script: the address the attribute holds before reading.
    FSACmd::CCmdFSAEepromReadFixedData unread;
    EXPECT_FALSE(run(unread));
}

TEST_F(EepromCommands, FormatAsksTheDeviceForAFreshLayout)
{
    FSACmd::CCmdFSAFormatEeprom format;
    EXPECT_FALSE(run(format)) << "no device";
    CWordEeprom* device = install();
    EXPECT_TRUE(run(format));
    EXPECT_EQ(device->formats, 1);
}

TEST_F(EepromCommands, WaitForTheEepromLock)
{
    CWordEeprom* device = install();
    FSACmd::CCmdFSAEepromWriteFixedData write;
    const std::string text = "<root><CCmdFSAEepromWriteFixedData><Address>5</Address><Data>9</Data>"
                             "</CCmdFSAEepromWriteFixedData></root>";
    ASSERT_EQ(readCommand(text, write), SERI::kStreamGood);
    cmditest::RecordingCallback callback(sessionThread);
    auto held = std::make_unique<FSAI::IEepromDevice::CAcquire>();
    write.init(session.get());
    write.prepare();
    write.execute(&callback);
    // Not reached while this thread holds the lock; a short look, since nothing is to come.
    EXPECT_FALSE(kvdtest::waitUntil([&] { return !callback.outcomes().empty(); }, std::chrono::milliseconds(200)));
    EXPECT_TRUE(device->words.empty());
    held.reset();
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_TRUE(callback.outcomes()[0].successful);
    EXPECT_EQ(device->words[5], 9);
    EXPECT_TRUE(flush(sessionThread));
}

TEST_F(EepromCommands, FailWhenTheDeviceIsMissingOrFails)
{
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) {
            install()->works = false;
        }
        FSACmd::CCmdFSAFormatEeprom format;
        EXPECT_FALSE(run(format));
        FSACmd::CCmdFSAEepromWriteFixedData write;
        EXPECT_FALSE(run(write, "<Address>3</Address><Data>1</Data>"));
        session->getVariableContext(true)->setVariable("Word", 1);
        FSACmd::CCmdFSAEepromReadFixedData read;
        EXPECT_FALSE(run(read, "<Address>3</Address><Variable>\"Word\"</Variable>"));
        EXPECT_EQ(variable("Word"), 1);
    }
}

// A text attribute as a script writes it: between double quotes, a backslash doubled.
std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text) {
        result += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return result + "\"";
}

// The data attribute of a write: one element per value.
std::string dataOf(const std::vector<std::uint32_t>& values)
{
    std::string text = "<Data SIZE=\"" + std::to_string(values.size()) + "\">";
    for (const std::uint32_t value : values) {
        text += std::to_string(value) + " ";
    }
    return text + "</Data>";
}

std::string writeAttributes(const std::string& path, const std::vector<std::uint32_t>& values,
                            const char* truncate = nullptr, const char* flash = "1")
{
    std::string text = "<Path>" + quoted(path) + "</Path><Flash>" + flash + "</Flash>" + dataOf(values);
    if (truncate != nullptr) {
        text += std::string("<Truncate>") + truncate + "</Truncate>";
    }
    return text;
}

std::string hostBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The file commands over the host file-access layer on a fresh machine root.
class FileCommands : public EepromCommands {
protected:
    void SetUp() override
    {
        EepromCommands::SetUp();
        root.emplace("kvd-fsacmd");
        // The factory traces the paths it refuses.
        capture.emplace(kvdtest::TraceController::console);
    }
    void TearDown() override
    {
        capture.reset();
        root.reset();
        EepromCommands::TearDown();
    }

    bool write(const std::string& attributes)
    {
        FSACmd::CCmdFSAWriteFile command;
        return run(command, attributes);
    }
    bool makeDirectory(const std::string& path)
    {
        FSACmd::CCmdFSADirectoryMake command;
        return run(command, "<Path>" + quoted(path) + "</Path>");
    }

    std::optional<fsatest::MachineFilesRoot> root;
    std::optional<kvdtest::TraceCapture> capture;
};

TEST_F(FileCommands, WriteFileWritesTheLowByteOfEachElement)
{
    ASSERT_TRUE(write(writeAttributes("V:\\sub\\..\\bytes.bin", {0x41, 0x141, 0xFFFFFF42, 0})));
    EXPECT_EQ(hostBytes(root->path() / "V" / "bytes.bin"), std::string("AAB\0", 4));

    // 5000 elements go out as 4096 bytes and then 904; medium 1 is a file like any other here.
    std::vector<std::uint32_t> many(5000);
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i] = static_cast<std::uint32_t>(i);
    }
    ASSERT_TRUE(write(writeAttributes("PC_CARD\\many.bin", many, nullptr, "0")));
    const std::string written = hostBytes(root->path() / "PC_CARD" / "many.bin");
    ASSERT_EQ(written.size(), 5000u);
    EXPECT_EQ(static_cast<unsigned char>(written[4095]), 4095 & 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(written[4999]), 4999 & 0xFF);
}

TEST_F(FileCommands, WriteFileWithoutDataCreatesEmptiesOrKeepsTheFile)
{
    struct Case {
        const char* truncate;
        bool existing;
        std::string want;
    };
    const Case cases[] = {
        {nullptr, false, ""}, {nullptr, true, ""}, {"1", true, ""}, {"0", true, "old text"}, {"0", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.truncate != nullptr ? c.truncate : "-") + (c.existing ? " existing" : " new"));
        std::filesystem::remove(root->path() / "V" / "file.txt");
        if (c.existing) {
            root->put("V/file.txt", "old text");
        }
        ASSERT_TRUE(write(writeAttributes("V:\\file.txt", {}, c.truncate)));
        ASSERT_TRUE(std::filesystem::exists(root->path() / "V" / "file.txt"));
        EXPECT_EQ(hostBytes(root->path() / "V" / "file.txt"), c.want);
    }
    // Without truncation the bytes written replace the file's first ones only.
    root->put("V/file.txt", "old text");
    ASSERT_TRUE(write(writeAttributes("V:\\file.txt", {'n', 'e', 'w'}, "0")));
    EXPECT_EQ(hostBytes(root->path() / "V" / "file.txt"), "new text");
}

TEST_F(FileCommands, DirectoryMakeCreatesAFolderOnce)
{
    EXPECT_TRUE(makeDirectory("V:\\made"));
    EXPECT_TRUE(std::filesystem::is_directory(root->path() / "V" / "made"));
    EXPECT_FALSE(makeDirectory("V:\\made")) << "it exists already";
    EXPECT_FALSE(makeDirectory("V:\\missing\\made")) << "no parent";
    EXPECT_TRUE(makeDirectory("PC_CARD/made"));
    EXPECT_TRUE(std::filesystem::is_directory(root->path() / "PC_CARD" / "made"));
}

TEST_F(FileCommands, PathsThatLeaveTheMachineRootAreRefusedWithAnError)
{
    const std::string beside = root->outsidePath().filename().string();
    const std::string paths[] = {"..\\" + beside, "V:\\..\\..\\" + beside, root->outsidePath().string(),
                                 "C:\\" + beside};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        capture->take();
        EXPECT_FALSE(write(writeAttributes(path, {'x'})));
        EXPECT_FALSE(makeDirectory(path));
        EXPECT_FALSE(std::filesystem::exists(root->outsidePath()));
        const std::string traced = capture->take();
        std::size_t refusals = 0;
        for (std::size_t at = traced.find("/Error/Default> path refused: " + path); at != std::string::npos;
             at = traced.find("/Error/Default> path refused: " + path, at + 1)) {
            ++refusals;
        }
        EXPECT_EQ(refusals, 2u) << traced;
    }
}

// A writer that takes at most `accepted` bytes of each write, recording the lengths it was given.
class CShortWriter : public FSAI::IWriter {
public:
    CShortWriter(std::vector<std::uint32_t>& lengths, std::uint32_t accepted) : m_lengths(lengths), m_accepted(accepted)
    {
    }
    std::int32_t tell() override { return 0; }
    bool isOk() const override { return true; }
    void seek(std::int32_t, std::int32_t) override {}
    std::uint32_t write(const void*, std::uint32_t length) override
    {
        m_lengths.push_back(length);
        return std::min(length, m_accepted);
    }

private:
    std::vector<std::uint32_t>& m_lengths;
    std::uint32_t m_accepted;
};

// Hands out short writers; nothing else is asked of it.
class CShortWriterFactory : public FSAI::IAbstractFactory {
public:
    bool createDirectory(const std::string&) override { return false; }
    bool removeDirectory(const std::string&) override { return false; }
    bool exists(const std::string&) override { return false; }
    bool deleteFile(const std::string&) override { return false; }
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool replaceFile(const std::string&, const std::string&) override { return false; }
    std::uint64_t getFreeSpace(std::int32_t) override { return 0; }
    std::uint64_t getTotalSpace(std::int32_t) override { return 0; }
    void createEnumerator(MMU::CRcPtr<FSAI::IFileEnumerator>&, const std::string&) override {}
    std::unique_ptr<FSAI::IReader> createReader(std::int32_t, const std::string&) override { return nullptr; }
    std::unique_ptr<FSAI::IWriter> createWriter(std::int32_t medium, const std::string&, bool) override
    {
        media.push_back(medium);
        return std::make_unique<CShortWriter>(lengths, accepted);
    }

    std::vector<std::uint32_t> lengths;
    std::vector<std::int32_t> media;
    std::uint32_t accepted = 0xFFFFFFFF;
};

TEST_F(EepromCommands, WriteFileWritesInPiecesAndFailsOnAShortWrite)
{
    FSACmd::CCmdFSAWriteFile unregistered;
    EXPECT_FALSE(run(unregistered, writeAttributes("x.bin", {1}))) << "no factory";

    auto* files = new CShortWriterFactory;
    FSAI::IAbstractFactory::setInstance(files);
    const std::vector<std::uint32_t> data(2 * 4096 + 904, 7);
    FSACmd::CCmdFSAWriteFile flash;
    EXPECT_TRUE(run(flash, writeAttributes("x.bin", data)));
    EXPECT_EQ(files->lengths, (std::vector<std::uint32_t>{4096, 4096, 904}));
    FSACmd::CCmdFSAWriteFile other;
    EXPECT_TRUE(run(other, writeAttributes("x.bin", {1}, nullptr, "0")));
    EXPECT_EQ(files->media, (std::vector<std::int32_t>{0, 1}));

    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    for (const std::uint32_t accepted : {0u, 4095u}) {
        SCOPED_TRACE(accepted);
        files->accepted = accepted;
        files->lengths.clear();
        FSACmd::CCmdFSAWriteFile shortWrite;
        EXPECT_FALSE(run(shortWrite, writeAttributes("short.bin", data)));
        EXPECT_EQ(files->lengths, (std::vector<std::uint32_t>{4096})) << "nothing after the failed write";
        EXPECT_NE(capture.take().find("CCmdFSAWriteFile: Failed to write: short.bin"), std::string::npos);
    }
    FSAI::IAbstractFactory::deleteInstance();
}

} // namespace
