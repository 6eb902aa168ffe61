// The EEPROM's script commands: formatting, and writing and reading one fixed-data word by its
// address into a session variable, each under the EEPROM lock; refused addresses, a missing
// device and a failing one fail the command.
#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CVariableContext.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "persistence/FSACmd/CCmdFSAEepromReadFixedData.h"
#include "persistence/FSACmd/CCmdFSAEepromWriteFixedData.h"
#include "persistence/FSACmd/CCmdFSAFormatEeprom.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "platform/testsupport/WaitUntil.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

// An EEPROM of fixed words in a map.
class CWordEeprom : public FSAI::IEepromDevice {
public:
    bool format() override
    {
        // Counts the call before the outcome is known, so a format that fails is counted too.
        ++formats;
        return works;
    }
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        if (!works) {
            return false;
        }
        // Indexing the map adds a 0 for a word not written before, so a read can make the map
        // grow. A test that checks the number of words must do so before it reads.
        value = words[index];
        return true;
    }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        // A failing device leaves its words as they were, so a test can tell a refused write from
        // one that went through.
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

// Streams the command's fields in from the script text and returns the stream's status. A
// malformed script shows up in that status, so callers compare it with kStreamGood before they run
// the command.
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
        // The base is set up first, then the thread, then the session that is built on that
        // thread. TearDown lets go of the session before the base.
        cmditest::Framework::SetUp();
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        session.reset();
        cmditest::Framework::TearDown();
        // Some tests run without a device for part or all of their time, so there may be none to
        // delete.
        if (FSAI::IEepromDevice::exists()) {
            FSAI::IEepromDevice::deleteInstance();
        }
    }

    CWordEeprom* install()
    {
        // The pointer is for looking into the fake and switching it. TearDown removes the device
        // through deleteInstance, so a test must not delete it.
        auto* device = new CWordEeprom;
        FSAI::IEepromDevice::setInstance(device);
        return device;
    }

    // Reads the command from its script form and runs it in the session; its outcome.
    bool run(CMDI::ICmd& command, const std::string& attributes = std::string())
    {
        // Without attributes the command runs as it was constructed, which is how the format
        // command and the unread read command are tested.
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
        // The callback is a local of this call, so the session thread is drained before it goes
        // out of scope.
        EXPECT_TRUE(flush(sessionThread));
        // The expectation on the wait does not end the function, so the list may still be empty
        // here. A command that reports nothing counts as failed.
        return !callback.outcomes().empty() && callback.outcomes()[0].successful;
    }

    double variable(const std::string& name)
    {
        // An unlikely start value, so that a look-up that leaves it untouched is not mistaken for
        // a real result.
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
    struct Case {
        const char* address;
        bool accepted;
    };
    // The rows sit on both edges of the accepted range: 0 and 61 pass, while -1 and 62, their next
    // neighbours, are refused.
    const Case cases[] = {{"0", true}, {"61", true}, {"62", false}, {"-1", false}, {"255", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Emptied for each row, so that the size checked after the write is 1 or 0 through this
        // row's write alone.
        device->words.clear();
        FSACmd::CCmdFSAEepromWriteFixedData write;
        EXPECT_EQ(run(write, std::string("<Address>") + c.address + "</Address><Data>-42</Data>"), c.accepted);
        EXPECT_EQ(device->words.size(), c.accepted ? 1u : 0u);

        // Set back to 1, as an accepted row before left -42 here and would hide a refused read
        // that changed the variable.
        session->getVariableContext(true)->setVariable("Word", 1);
        FSACmd::CCmdFSAEepromReadFixedData read;
        EXPECT_EQ(run(read, std::string("<Address>") + c.address + "</Address><Variable>\"Word\"</Variable>"),
                  c.accepted);
        EXPECT_EQ(variable("Word"), c.accepted ? -42 : 1) << "a refused read leaves the variable";
    }

    // Read from no script: the address the attribute holds before reading.
    FSACmd::CCmdFSAEepromReadFixedData unread;
    // A working device is installed at this point, so a missing or failing device cannot be the
    // cause of the failure.
    EXPECT_FALSE(run(unread));
}

TEST_F(EepromCommands, FormatErasesTheEeprom)
{
    FSACmd::CCmdFSAFormatEeprom format;
    EXPECT_FALSE(run(format)) << "no device";
    CWordEeprom* device = install();
    // The same command object runs a second time, so the failure before must not have left it
    // unusable.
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
    // Held through a pointer so that the lock can be given back in the middle of the test. It is
    // declared after the callback, so an early return frees the lock before the callback goes.
    auto held = std::make_unique<FSAI::IEepromDevice::CAcquire>();
    write.init(session.get());
    write.prepare();
    write.execute(&callback);
    // Not reached while this thread holds the lock; a short look, since nothing is to come.
    EXPECT_FALSE(kvdtest::waitUntil([&] { return !callback.outcomes().empty(); }, std::chrono::milliseconds(200)));
    EXPECT_TRUE(device->words.empty());
    // Gives the lock back. The command waiting on the session thread can now take it and write 9
    // to word 5.
    held.reset();
    ASSERT_TRUE(callback.waitForCount(1));
    EXPECT_TRUE(callback.outcomes()[0].successful);
    EXPECT_EQ(device->words[5], 9);
    EXPECT_TRUE(flush(sessionThread));
}

TEST_F(EepromCommands, FailWhenTheDeviceIsMissingOrFails)
{
    // The first round runs with no device, the second with one whose operations fail. The commands
    // must report failure in both.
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
        // A failed read must leave the variable at the 1 set just before.
        EXPECT_EQ(variable("Word"), 1);
    }
}

} // namespace
