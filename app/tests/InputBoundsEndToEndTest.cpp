// The real program against outside input over its bounds: a message of nearly 16 MiB that a PC
// sends in frames is dropped with an Error line; a PC that keeps sending hellos but reads none of
// the answers loses the answers beyond the bound of waiting bytes; a script on port 2 that pulls
// in a tree of files ten wide and eight deep is refused with an Error line; and a thread
// configuration under the machine root whose sizes are far out of range is traced and run on
// defaults. Each time the program stays in Sewing without a fatal error, answers the PC's echo,
// and ends with 0 on SIGTERM.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgram.h"
#include "host_link/testsupport/PcLinkFrames.h"
#include "platform/TcpConnection.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using apptest::RunningProgram;
using apptest::script;

std::string fromFile(const std::string& name)
{
    return "<Element TYPE=\"CCmdFromFile\"><FileName>" + name + "</FileName></Element>";
}

// The text with the value of every element of that name replaced.
std::string withValues(std::string text, const std::string& element, const std::string& value)
{
    const std::string open = "<" + element + ">";
    const std::string close = "</" + element + ">";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        const std::size_t end = text.find(close, start);
        if (end == std::string::npos) {
            break;
        }
        text.replace(start, end - start, value + " ");
    }
    return text;
}

TEST(InputBoundsEndToEnd, AMessageOfNearlySixteenMebibytesUnderAssemblyIsDroppedAndTheLinkStaysUp)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start());

    // 15.9 MiB to the script interpreter's port in the longest frames, the last one flagged last.
    const std::size_t total = 159 * 1024 * 1024 / 10;
    const std::string payload(pclink::maxFrameSize(2) - 7, 's');
    std::string frames;
    for (std::size_t sent = 0; sent < total; sent += payload.size()) {
        frames += pclink::encodeFrame({2, sent + payload.size() >= total, payload});
    }
    ASSERT_TRUE(program.pc.sendRaw(frames));
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return program.output().find(
                   "SPDS/Error/Default> Message too long, dropped: port 2, more than 4325376 bytes") !=
               std::string::npos;
    })) << program.output();

    program.expectStillInSewing();
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

TEST(InputBoundsEndToEnd, APcThatReadsNoAnswersLosesThoseBeyondTheBoundAndTheMachineRunsOn)
{
    apptest::TemporaryFolder folder;
    RunningProgram program(folder / "machine");
    ASSERT_TRUE(program.start(false));

    // A PC that sends hellos and never reads: the answers pile up on its side of the link and
    // then in the machine, up to the bound.
    std::shared_ptr<platform::TcpConnection> deaf = platform::TcpConnection::connectLoopback(program.port());
    ASSERT_NE(deaf, nullptr);
    const std::string hello =
        pclink::encodeMessage(pclink::kControlType, pclink::encodeValues({pclink::kControlHello}));
    std::string batch;
    for (int i = 0; i < 1000; ++i) batch += hello;
    const std::string dropped =
        "SPDS/Error/Default> Messages for the PC dropped: more than 4194304 bytes wait to be sent "
        "in context Main";
    bool bound = false;
    for (int batches = 0; batches < 500 && !bound; ++batches) {
        ASSERT_EQ(deaf->send(batch.data(), static_cast<std::uint32_t>(batch.size())),
                  static_cast<std::int32_t>(batch.size()))
            << program.output();
        bound = program.output().find(dropped) != std::string::npos;
    }
    EXPECT_TRUE(bound || kvdtest::waitUntil([&] { return program.output().find(dropped) != std::string::npos; }))
        << program.output();

    // That PC goes; the answers it left fail, and the next PC is served.
    deaf->shutdown();
    deaf.reset();
    ASSERT_TRUE(program.pc.connectServed(program.port(), 60s)) << program.output();
    program.expectStillInSewing();
    program.expectOrderlyEnd();
}

TEST(InputBoundsEndToEnd, ScriptPullingInATreeOfFilesIsRefusedAndTheMachineRunsOn)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    RunningProgram program(root);
    ASSERT_TRUE(program.start());

    // tree0 pulls in tree1 ten times, and so on down to tree7: 10^8 loads without a bound.
    for (int level = 0; level < 7; ++level) {
        std::string commands;
        for (int i = 0; i < 10; ++i) {
            commands += fromFile("tree" + std::to_string(level + 1) + ".xml");
        }
        std::ofstream(fs::path(root) / "V" / ("tree" + std::to_string(level) + ".xml"), std::ios::binary)
            << script(commands);
    }
    std::ofstream(fs::path(root) / "V" / "tree7.xml", std::ios::binary)
        << script("<Element TYPE=\"CCmdWait\"><TimeoutMs>1 </TimeoutMs></Element>");

    ASSERT_TRUE(program.pc.sendCsiScript(script(fromFile("tree0.xml"))));
    std::optional<std::string> response = program.pc.receiveCsiResponse(apptest::kScriptBound);
    ASSERT_TRUE(response.has_value()) << program.output();
    EXPECT_NE(response->find("onCmdExecuterFailed"), std::string::npos) << *response;
    EXPECT_TRUE(kvdtest::waitUntil([&] {
        return program.output().find("CMDI/Error/Default> A script run pulls in more than 1000 script files; the "
                                     "script does not load") != std::string::npos;
    })) << program.output();

    program.expectStillInSewing();
    program.expectNextScriptRuns();
    program.expectOrderlyEnd();
}

TEST(InputBoundsEndToEnd, ThreadConfigurationOutOfRangeIsTracedAndEveryStartRunsOnDefaults)
{
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    const fs::path factoryFile = fs::path(root) / "V" / "Config" / "Machine" / "THM" / "ThreadOwnerData.xml";
    std::string text;
    {
        std::ifstream in(factoryFile, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every thread's queue, and the script interpreter's stack and priority, at 2^32 - 1.
    const std::string top = "4294967295";
    text = withValues(text, "EventQueueSize", top);
    const std::size_t csi = text.find("<e><Key>CSI</Key>");
    ASSERT_NE(csi, std::string::npos);
    const std::size_t csiLength = text.find("</e>", csi) - csi;
    const std::string entry = withValues(withValues(text.substr(csi, csiLength), "Priority", top), "StackSize", top);
    text.replace(csi, csiLength, entry);
    std::ofstream(factoryFile, std::ios::binary) << text;

    // First read from the internal drive, which copies the file into the working folder; then,
    // with the drive's file gone, from that copy.
    for (const char* start : {"from V:", "from work/"}) {
        SCOPED_TRACE(start);
        RunningProgram program(root);
        ASSERT_TRUE(program.start());
        const std::string output = program.output();
        // The file is read before the trace controller exists: its errors come as the start-up's.
        const std::string entryError = "THM/Error/Default> start-up: ThreadOwnerData.xml: entry CSI: ";
        EXPECT_NE(
            output.find(entryError + "EventQueueSize " + top + " is outside 0..10000; the default size 100 is used"),
            std::string::npos)
            << output;
        EXPECT_NE(output.find(entryError + "StackSize " + top), std::string::npos) << output;
        EXPECT_NE(output.find(entryError + "Priority " + top), std::string::npos) << output;
        EXPECT_EQ(apptest::occurrences(output, "entry CSI: Priority " + top), 1u) << "written once\n" << output;
        EXPECT_EQ(output.find("bad_alloc"), std::string::npos) << output;
        program.expectStillInSewing();
        // The script interpreter's thread, made from the entry, serves port 2.
        program.expectNextScriptRuns();
        program.expectOrderlyEnd();

        ASSERT_TRUE(fs::exists(fs::path(root) / "work" / "ThreadOwnerData.xml"));
        fs::remove(factoryFile);
    }
}

} // namespace
