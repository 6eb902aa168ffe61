// The real program driven over its PC link as a PC drives it: started on a fresh machine root with
// an ephemeral port, found through the port file, and answering on port 0 (hello, echo), on the
// trace monitor's port inside carriers, on the command-script interpreter's ports 2 and 22 and on
// the message gateway's ports 5 and 6; a PC that goes away and comes back is served again, as one
// whose bytes are no frame and whose connection the machine closes for it; every
// trace the monitor lists can be named on the command line. The console says once where the link
// listens; a program whose port is taken says so in one line and runs on without the link. Each test ends the program with SIGTERM and expects
// an orderly end without an assertion.
#include "app/tests/AppTestSupport.h"
#include "app/tests/EmulatorProcess.h"
#include "app/tests/RunningProgram.h"
#include "host_link/testsupport/PcLinkClient.h"
#include "platform/TcpListener.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kCsiPort = 2;
constexpr std::uint8_t kVariablePort = 22;
constexpr std::uint8_t kForwardedMessagesPort = 5;
constexpr std::uint8_t kTracePort = 80;
constexpr std::uint8_t kMonitorPort = 81;

std::string pcLinkScript(const std::string& commands)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

std::string waitCommand(int milliseconds)
{
    return "<Element TYPE=\"CCmdWait\"><TimeoutMs>" + std::to_string(milliseconds) + " </TimeoutMs></Element>";
}

bool pcLinkSucceeded(const std::string& body)
{
    return body.find("onCmdExecuterSuccessful") != std::string::npos &&
           body.find("onCmdExecuterFailed") == std::string::npos;
}

bool failed(const std::string& body)
{
    return body.find("onCmdExecuterFailed") != std::string::npos &&
           body.find("onCmdExecuterSuccessful") == std::string::npos;
}

// The number in the element of the text, e.g. "<MessageId>-1 </MessageId>".
std::optional<long> elementNumber(const std::string& text, const std::string& element)
{
    const std::string open = "<" + element + ">";
    const std::size_t at = text.find(open);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const char* start = text.c_str() + at + open.size();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    return end == start ? std::nullopt : std::optional<long>(value);
}

// The program on a fresh root, listening on a port of the host's choice, with a PC connected.
class PcLinkEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = folder / "machine";
        emulator = std::make_unique<apptest::EmulatorProcess>(
            std::vector<std::string>{"--root", root, "--pc-port", "0", "--trace", "SYM=Info"});
        ASSERT_TRUE(emulator->started());
        // Every user of the link has opened its port once the program runs.
        ASSERT_TRUE(emulator->waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator->output();
        port = readPortFile();
        ASSERT_NE(port, 0) << "no port in work/pc-link.port\n" << emulator->output();
        ASSERT_TRUE(pc.connect(port));
    }

    void TearDown() override
    {
        pc.disconnect();
        if (emulator == nullptr || !emulator->started()) {
            return;
        }
        emulator->signal(SIGTERM);
        EXPECT_EQ(emulator->waitForExit(60s), 0) << emulator->output();
        EXPECT_EQ(emulator->output().find("Assertion failed"), std::string::npos) << emulator->output();
    }

    // The port written under the root once the link listens, waiting for the file a while; 0
    // when none came.
    std::uint16_t readPortFile()
    {
        const std::filesystem::path file = std::filesystem::path(root) / "work" / "pc-link.port";
        std::uint16_t port = 0;
        kvdtest::waitUntil([&] {
            std::ifstream in(file);
            unsigned value = 0;
            if (in >> value && value > 0 && value <= 65535) {
                port = static_cast<std::uint16_t>(value);
            }
            return port != 0;
        });
        return port;
    }

    // The body of the interpreter's answer to the script.
    std::optional<std::string> runScript(const std::string& text)
    {
        if (!pc.sendCsiScript(text)) {
            return std::nullopt;
        }
        return pc.receiveCsiResponse();
    }

    apptest::TemporaryFolder folder;
    std::string root;
    std::unique_ptr<apptest::EmulatorProcess> emulator;
    std::uint16_t port = 0;
    pclink::PcLinkClient pc;
};

TEST_F(PcLinkEndToEnd, HelloIsAnsweredWithTheOpenPortsMainFirstThenMonitorAndEchoEveryTime)
{
    std::optional<std::vector<pclink::PortNotice>> notices = pc.helloNotices();
    ASSERT_TRUE(notices.has_value()) << emulator->output();

    std::vector<int> main;
    std::vector<int> monitor;
    for (const pclink::PortNotice& notice : *notices) {
        EXPECT_TRUE(notice.opened);
        EXPECT_TRUE(monitor.empty() || pclink::isMonitorType(notice.type)) << "Monitor ports come last";
        (pclink::isMonitorType(notice.type) ? monitor : main).push_back(notice.type);
    }
    EXPECT_TRUE(std::is_sorted(main.begin(), main.end()) && std::adjacent_find(main.begin(), main.end()) == main.end());
    EXPECT_TRUE(std::is_sorted(monitor.begin(), monitor.end()) &&
                std::adjacent_find(monitor.begin(), monitor.end()) == monitor.end());
    const std::set<int> open(main.begin(), main.end());
    for (int type : {0, 2, 5, 6, 22, 89}) {
        EXPECT_EQ(open.count(type), 1u) << "Main port " << type;
    }
    EXPECT_EQ(monitor, (std::vector<int>{kTracePort, kMonitorPort}));

    // The echo answers every time; 5, an unknown value and a bad control message change nothing.
    ASSERT_TRUE(pc.sendEcho());
    ASSERT_TRUE(pc.send(pclink::kControlType, pclink::encodeValues({5})));
    ASSERT_TRUE(pc.send(pclink::kControlType, pclink::encodeValues({77})));
    ASSERT_TRUE(pc.send(pclink::kControlType, "x"));
    ASSERT_TRUE(pc.sendEcho());
    EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4}));
    EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4}));
    // Port 0 answers in order: the answer to one more echo comes next when nothing else came.
    ASSERT_TRUE(pc.sendEcho());
    EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4})) << "nothing else on port 0";
    EXPECT_FALSE(pc.isClosedByPeer());
}

TEST_F(PcLinkEndToEnd, MonitorConnectCommandInsideACarrierIsAnsweredWithTheVersionText)
{
    ASSERT_TRUE(pc.send(kMonitorPort, pclink::encodeValues({0})));
    std::optional<std::string> answer = pc.receive(kMonitorPort);
    ASSERT_TRUE(answer.has_value()) << emulator->output();
    pclink::ValueReader reader(*answer);
    EXPECT_EQ(reader.u32(), 1u) << "the version answer";
    std::optional<std::string> version = reader.string();
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->rfind("EmulatorTolvane300_V32.30.50 ", 0), 0u) << *version;

    // The thread list follows.
    std::optional<std::string> threads = pc.receive(kMonitorPort);
    ASSERT_TRUE(threads.has_value());
    EXPECT_EQ(pclink::ValueReader(*threads).u32(), 2u);
}

TEST_F(PcLinkEndToEnd, EveryTraceTheMonitorListsIsANameTheCommandLineTakes)
{
    ASSERT_TRUE(pc.send(kMonitorPort, pclink::encodeValues({0})));
    std::optional<std::string> answer = pc.receive(kMonitorPort);
    ASSERT_TRUE(answer.has_value()) << emulator->output();
    pclink::ValueReader reader(*answer);
    ASSERT_EQ(reader.u32(), 1u) << "the version answer";
    ASSERT_TRUE(reader.string().has_value());
    std::set<std::string> running;
    while (reader.remaining() > 0) {
        std::optional<std::uint32_t> id = reader.u32();
        std::optional<std::string> name = reader.string();
        std::optional<std::uint32_t> level = reader.u32();
        ASSERT_TRUE(id && name && level) << "an observable's entry ends early";
        running.insert(*name);
    }
    EXPECT_EQ(running.count("SYM"), 1u);

    // The names checked at the start, before any observable made on first use was used.
    apptest::EmulatorProcess refused({"--root", folder / "other", "--trace", "NoSuchTrace=Info"});
    ASSERT_TRUE(refused.started());
    ASSERT_EQ(refused.waitForExit(30s), 2) << refused.output();
    const std::vector<std::string> listed = apptest::listedTraceNames(refused.output());
    const std::set<std::string> known(listed.begin(), listed.end());
    for (const std::string& name : running) {
        // A script's executer makes its observable, named after the script file, when it loads
        // the file: the start-up scripts' are listed once they have run, never at the start.
        if (name.find(".xml") != std::string::npos) {
            continue;
        }
        // The list is read word by word: the steppers' " StepperPos" is listed without its
        // leading space (the command line takes it as written, with the space).
        const std::size_t firstLetter = name.find_first_not_of(' ');
        const std::string listedAs = firstLetter == std::string::npos ? name : name.substr(firstLetter);
        EXPECT_EQ(known.count(listedAs), 1u) << name << " is traced but not taken by --trace";
    }
}

TEST_F(PcLinkEndToEnd, ScriptOnPort2RunsAndItsResponseComesBack)
{
    std::optional<std::string> empty = runScript(pcLinkScript(""));
    ASSERT_TRUE(empty.has_value()) << emulator->output();
    EXPECT_TRUE(pcLinkSucceeded(*empty)) << *empty;

    // A script that runs a while, in a stream preceded by bytes that are no frame.
    ASSERT_TRUE(pc.send(kCsiPort, "noise<" + pclink::encodeCsiCommand(pcLinkScript(waitCommand(20) + waitCommand(1)))));
    std::optional<std::string> waited = pc.receiveCsiResponse();
    ASSERT_TRUE(waited.has_value()) << emulator->output();
    EXPECT_TRUE(pcLinkSucceeded(*waited)) << *waited;
    EXPECT_EQ(pc.malformedCsiResponses(), 0u);
}

TEST_F(PcLinkEndToEnd, ScriptThatCannotBeLoadedGetsAFailedResponseAndTheNextOneStillRuns)
{
    for (const std::string& bad :
         {pcLinkScript("<Element TYPE=\"CCmdNoSuchCommand\"></Element>"), std::string("no xml")}) {
        SCOPED_TRACE(bad);
        std::optional<std::string> response = runScript(bad);
        ASSERT_TRUE(response.has_value()) << emulator->output();
        EXPECT_TRUE(failed(*response)) << *response;
    }
    std::optional<std::string> good = runScript(pcLinkScript(waitCommand(1)));
    ASSERT_TRUE(good.has_value()) << emulator->output();
    EXPECT_TRUE(pcLinkSucceeded(*good)) << *good;
}

TEST_F(PcLinkEndToEnd, VariableRequestsOnPort22ReachTheRunningScript)
{
    // A script that would wait for ten minutes.
    ASSERT_TRUE(pc.sendCsiScript(pcLinkScript(waitCommand(600000))));
    ASSERT_TRUE(pc.sendText(kVariablePort, "zz ?"));
    EXPECT_EQ(pc.receiveText(kVariablePort), "zz ---") << emulator->output();

    // "$abort" set through the handler ends the run as failed, and its response comes.
    ASSERT_TRUE(pc.sendText(kVariablePort, "$abort 1"));
    std::optional<std::string> response = pc.receiveCsiResponse();
    ASSERT_TRUE(response.has_value()) << emulator->output();
    EXPECT_TRUE(failed(*response)) << *response;
    // Port 22 answers in order: the answer to a request comes next when setting answered nothing.
    ASSERT_TRUE(pc.sendText(kVariablePort, "zz ?"));
    EXPECT_EQ(pc.receiveText(kVariablePort), "zz ---") << "setting a variable answers nothing";
}

TEST_F(PcLinkEndToEnd, ScriptComputesWithVariablesAndWaitsUntilPort22SetsOne)
{
    const std::string commands =
        "<Element TYPE=\"CCmdSetVariable\"><Name>\"a\"</Name><Value>1 </Value></Element>"
        "<Element TYPE=\"CCmdIncrementVariable\"><Name>\"a\"</Name><Value>2 </Value></Element>"
        "<Element TYPE=\"CCmdCalculateVariable\"><NameResult>\"b\"</NameResult><Name1>\"a\"</Name1>"
        "<Calculation>\"*\"</Calculation><Name2>\"4\"</Name2></Element>"
        "<Element TYPE=\"CCmdSetVariable\"><Name>\"go\"</Name><Value>0 </Value></Element>"
        "<Element TYPE=\"CCmdCompareVariable\"><TimeoutMs>600000 </TimeoutMs><Name1>\"go\"</Name1>"
        "<Comparison>\">=\"</Comparison><Name2>\"1\"</Name2></Element>"
        "<Element TYPE=\"CCmdCalculateVariable\"><NameResult>\"c\"</NameResult><Name1>\"b\"</Name1>"
        "<Calculation>\"+\"</Calculation><Name2>\"go\"</Name2></Element>";
    ASSERT_TRUE(pc.sendCsiScript(pcLinkScript(commands)));

    // The script has come to its wait once "go" exists; it waits for it, ten minutes at most.
    std::optional<std::string> go;
    ASSERT_TRUE(kvdtest::waitUntil([&] {
        if (!pc.sendText(kVariablePort, "go ?")) {
            return false;
        }
        go = pc.receiveText(kVariablePort);
        return go.has_value() && *go != "go ---";
    })) << emulator->output();
    EXPECT_EQ(go, "go 0.000000");
    EXPECT_FALSE(pc.receiveCsiResponse(300ms).has_value()) << "the script still waits";

    ASSERT_TRUE(pc.sendText(kVariablePort, "go 1"));
    std::optional<std::string> response = pc.receiveCsiResponse();
    ASSERT_TRUE(response.has_value()) << emulator->output();
    EXPECT_TRUE(pcLinkSucceeded(*response)) << *response;
    EXPECT_EQ(apptest::variableOf(*response, "a"), 3.0) << *response;
    EXPECT_EQ(apptest::variableOf(*response, "b"), 12.0) << *response;
    EXPECT_EQ(apptest::variableOf(*response, "go"), 1.0) << *response;
    EXPECT_EQ(apptest::variableOf(*response, "c"), 13.0) << *response;
}

TEST_F(PcLinkEndToEnd, GatewaySendsMessagesFromThePcAndForwardsRegisteredClasses)
{
    ASSERT_TRUE(pc.sendText(apptest::kGatewaySendPort, "<Message TYPE=\"CMsgPcLinkNowhere\">\r\n</Message>\r\n"));
    std::optional<std::string> unknown = pc.receiveText(apptest::kGatewaySendPort);
    ASSERT_TRUE(unknown.has_value()) << emulator->output();
    EXPECT_EQ(elementNumber(*unknown, "MessageId"), -1) << *unknown;
    EXPECT_NE(unknown->find("<MessageName>\"\"</MessageName>"), std::string::npos) << *unknown;

    // Registered on port 5, a message the PC sends on port 6 comes back forwarded with its serial.
    // The two ports are served apart, so the registration may take effect only after a first
    // probe has passed: the PC sends probes until one comes back forwarded.
    ASSERT_TRUE(pc.sendText(kForwardedMessagesPort,
                            "<Register> 1 </Register>\r\n<MessageName> \"CMsgValue\" </MessageName>\r\n"));
    std::map<std::string, long> serials;
    std::optional<std::string> forwarded;
    std::string forwardedProbe;
    const auto giveUp = std::chrono::steady_clock::now() + kvdtest::kWaitBound;
    while (forwardedProbe.empty() && std::chrono::steady_clock::now() < giveUp) {
        const std::string probe = "pcLinkProbe" + std::to_string(serials.size());
        ASSERT_TRUE(pc.sendText(apptest::kGatewaySendPort, "<Message TYPE=\"CMsgValue\">\r\n  <Name>\"" + probe +
                                                               "\"</Name>\r\n  <Value>2.5 </Value>\r\n</Message>\r\n"));
        std::optional<std::string> reply = pc.receiveText(apptest::kGatewaySendPort);
        ASSERT_TRUE(reply.has_value()) << emulator->output();
        std::optional<long> serial = elementNumber(*reply, "MessageId");
        ASSERT_TRUE(serial.has_value()) << *reply;
        EXPECT_GE(*serial, 0) << *reply;
        EXPECT_NE(reply->find("<MessageName>\"CMsgValue\"</MessageName>"), std::string::npos) << *reply;
        serials[probe] = *serial;
        // Other messages of the class may be on their way too: look for a probe among them.
        while ((forwarded = pc.receiveText(kForwardedMessagesPort, 1000ms))) {
            const std::size_t at = forwarded->find("pcLinkProbe");
            if (at != std::string::npos) {
                forwardedProbe = forwarded->substr(at, forwarded->find('"', at) - at);
                break;
            }
        }
    }
    ASSERT_FALSE(forwardedProbe.empty()) << emulator->output();
    ASSERT_EQ(serials.count(forwardedProbe), 1u) << *forwarded;
    EXPECT_EQ(forwarded->rfind("<Message TYPE=\"CMsgValue\">", 0), 0u) << *forwarded;
    EXPECT_EQ(elementNumber(*forwarded, "MessageId"), serials[forwardedProbe]) << *forwarded;
}

TEST_F(PcLinkEndToEnd, PcThatGoesAwayMidMessageAndComesBackIsServedAgain)
{
    std::optional<std::vector<pclink::PortNotice>> first = pc.helloNotices();
    ASSERT_TRUE(first.has_value()) << emulator->output();

    // The first frame of a script and half a header, then the PC goes away.
    const std::string framed = pclink::encodeCsiCommand(pcLinkScript(waitCommand(1)));
    ASSERT_TRUE(pc.sendRaw(pclink::encodeFrame({kCsiPort, false, framed.substr(0, 30)}) + std::string("\x02\x00", 2)));
    pc.disconnect();

    ASSERT_TRUE(pc.connectServed(port)) << emulator->output();
    std::optional<std::vector<pclink::PortNotice>> again = pc.helloNotices();
    ASSERT_TRUE(again.has_value()) << emulator->output();
    EXPECT_EQ(*again, *first);
    std::optional<std::string> response = runScript(pcLinkScript(waitCommand(1)));
    ASSERT_TRUE(response.has_value()) << emulator->output();
    EXPECT_TRUE(pcLinkSucceeded(*response)) << *response;
    // Scripts are answered in order: the next response is the one to a script that fails to load.
    std::optional<std::string> next = runScript("no xml");
    ASSERT_TRUE(next.has_value()) << emulator->output();
    EXPECT_TRUE(failed(*next)) << "one script, one response: " << *next;
}

TEST_F(PcLinkEndToEnd, TheConsoleSaysOnceWhereTheLinkListensAndNothingOfThePcsThatComeAndGo)
{
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(pc.connectServed(port)) << emulator->output();
    }
    const std::string line = "kvd-emulator: the PC link listens on 127.0.0.1 port " + std::to_string(port) +
                             " (written to " + root + "/work/pc-link.port)\n";
    const std::string output = emulator->output();
    EXPECT_EQ(apptest::occurrences(output, line), 1u) << output;
    EXPECT_EQ(apptest::occurrences(output, "the PC link"), 1u) << "one line of the link\n" << output;
}

TEST_F(PcLinkEndToEnd, BrokenInputOnTheLinkIsDroppedAndTheNextMessagesAreServed)
{
    const std::string connect = pclink::encodeValues({0});
    const std::string monitorFrame = pclink::encodeFrame({kMonitorPort, true, connect});
    const std::string broken[] = {
        pclink::encodeHeader(pclink::kControlType, true, 0), // no payload
        pclink::encodeMessage(200, "a type without a port"),
        pclink::encodeMessage(pclink::kCarrierType, "abc"),                     // shorter than a header
        pclink::encodeMessage(pclink::kCarrierType, monitorFrame.substr(0, 9)), // ends inside the frame
    };
    for (const std::string& bytes : broken) {
        ASSERT_TRUE(pc.sendRaw(bytes));
    }
    ASSERT_TRUE(pc.sendEcho());
    EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4})) << emulator->output();

    ASSERT_TRUE(pc.send(kMonitorPort, connect));
    std::optional<std::string> answer = pc.receive(kMonitorPort);
    ASSERT_TRUE(answer.has_value()) << emulator->output();
    EXPECT_EQ(pclink::ValueReader(*answer).u32(), 1u) << "the version answer";
    EXPECT_FALSE(pc.isClosedByPeer());
}

TEST_F(PcLinkEndToEnd, BytesThatAreNoFrameCloseTheConnectionWithOneErrorAndThePcIsServedAgain)
{
    std::string noise(3000, '\0');
    std::mt19937 random(58099);
    for (char& byte : noise) byte = static_cast<char>(random() & 0xFF);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", noise},
        {"a frame far longer than the limit", pclink::encodeHeader(kCsiPort, true, 5000) + std::string(5000, 'x')},
    };
    const std::string error = "SPDS/Error/Default> Frame payload beyond the frame limit: bytes ";
    std::size_t errors = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pc.connectServed(port)) << emulator->output();
        ASSERT_TRUE(pc.sendRaw(c.bytes + pclink::encodeMessage(pclink::kControlType, pclink::encodeValues({4}))));
        ASSERT_TRUE(kvdtest::waitUntil([&] { return pc.isClosedByPeer(); })) << emulator->output();
        EXPECT_FALSE(pc.receive(pclink::kControlType, 0ms).has_value()) << "nothing after the bad header was read";
        ++errors;

        // The PC connects again and is served; the one error was all the bad bytes gave.
        ASSERT_TRUE(pc.connectServed(port)) << emulator->output();
        ASSERT_TRUE(kvdtest::waitUntil([&] { return apptest::occurrences(emulator->output(), error) >= errors; }))
            << emulator->output();
        EXPECT_EQ(apptest::occurrences(emulator->output(), error), errors) << emulator->output();
    }
    ASSERT_TRUE(pc.sendEcho());
    EXPECT_EQ(pc.receive(pclink::kControlType), pclink::encodeValues({4}));
}

TEST(PcLinkEndToEndPortTaken, ProgramSaysSoOnTheConsoleAndRunsOnWithoutTheLink)
{
    std::string error;
    std::shared_ptr<platform::TcpListener> holder = platform::TcpListener::listenLoopback(0, error);
    ASSERT_NE(holder, nullptr) << error;
    const std::string port = std::to_string(holder->getPort());
    apptest::TemporaryFolder folder;
    const std::string root = folder / "machine";
    apptest::EmulatorProcess emulator({"--root", root, "--pc-port", port, "--trace", "SYM=Info"});
    ASSERT_TRUE(emulator.started());

    // At the default level of the channel's trace, before the trace controller exists.
    EXPECT_TRUE(
        emulator.waitForText("the PC link cannot listen on 127.0.0.1 port " + port + " (bind: ", apptest::kStartBound))
        << emulator.output();
    EXPECT_TRUE(emulator.waitForText("the machine runs on without the PC link", 1s)) << emulator.output();
    EXPECT_EQ(apptest::occurrences(emulator.output(), "the PC link"), 2u) << "one line\n" << emulator.output();
    EXPECT_TRUE(emulator.waitForText(apptest::kEnteringSewing, apptest::kStartBound)) << emulator.output();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root) / "work" / "pc-link.port"))
        << "no port file names a port that the program does not listen on";

    emulator.signal(SIGTERM);
    EXPECT_EQ(emulator.waitForExit(60s), 0) << emulator.output();
    EXPECT_EQ(emulator.output().find("Assertion failed"), std::string::npos) << emulator.output();
}

} // namespace
