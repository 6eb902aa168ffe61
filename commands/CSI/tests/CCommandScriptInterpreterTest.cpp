// Scripts from the PC on port 2: one frame per stream found behind any garbage, run on the
// interpreter's thread and answered with one framed result holding the session's variables; a
// frame that arrives while a script runs aborts that script; malformed frames are dropped with a
// trace and do not upset the next one; a script that does not load is answered as failed; a
// stream that arrives while a script loads stops the loading, and the script is answered as failed.
#include "commands/CSI/tests/CsiTestSupport.h"

#include "commands/CMDI/core/CScriptLoadGuard.h"
#include "commands/CMDI/flow/CCmdFromFile.h"
#include "commands/CMDI/tests/CmdLoadGate.h"
#include "commands/CSI/CsiEvents.h"
#include "commands/CSI/CsiTrace.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using cmditest::CCmdLoadGate;
using csitest::frame;
using csitest::parseResponse;
using csitest::Response;
using csitest::script;
using csitest::setVariable;
using csitest::wait;

namespace {

class CsiInterpreter : public csitest::InterpreterFixture {
protected:
    // The one response sent since the last call, read back.
    Response onlyResponse()
    {
        const std::vector<std::string> sent = responses();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Response{} : parseResponse(sent.front());
    }
};

const std::string kSetAB = script(setVariable("a", "1") + setVariable("b", "2.5"));

TEST_F(CsiInterpreter, ScriptRunsAndItsResultIsAnsweredInOneFramedStream)
{
    send(frame(kSetAB));
    const std::vector<std::string> sent = responses();
    ASSERT_EQ(sent.size(), 1u);
    const Response response = parseResponse(sent.front());
    ASSERT_TRUE(response.framed) << sent.front();
    char expectedLength[16];
    std::snprintf(expectedLength, sizeof(expectedLength), "%10d", static_cast<int>(response.body.size()));
    EXPECT_EQ(response.lengthField, expectedLength);
    EXPECT_EQ(response.body.compare(0, 7, "<Result"), 0) << response.body;
    ASSERT_TRUE(response.read) << response.body;
    EXPECT_EQ(response.successful, "onCmdExecuterSuccessful");
    EXPECT_EQ(response.variables, (std::map<std::string, double>{{"a", 1.0}, {"b", 2.5}}));
    EXPECT_EQ(interpreter->getReceiveState(), CSI::CCommandScriptInterpreter::kStartTag);

    // The script has ended and its executer with it: the next frame runs.
    send(frame(script(setVariable("c", "3"))));
    const Response next = onlyResponse();
    EXPECT_EQ(next.successful, "onCmdExecuterSuccessful");
    EXPECT_EQ(next.variables, (std::map<std::string, double>{{"c", 3.0}}));
}

TEST_F(CsiInterpreter, FramesAreFoundAndCutAsTheirFieldsSay)
{
    // The shortest script of the dialect is 49 bytes; the 42-byte document lacks the top element
    // around the composite, so it is read off its frame and answered as not loading.
    const std::string shortest = "<a><CCmdComposite><Commands/></CCmdComposite></a>";
    const std::string fortyTwo = "<CCmdComposite><Commands/></CCmdComposite>";
    ASSERT_EQ(frame(shortest).substr(13, 10), "        49");
    ASSERT_EQ(frame(fortyTwo).substr(13, 10), "        42");
    const std::map<std::string, double> ab = {{"a", 1.0}, {"b", 2.5}};
    struct Case {
        const char* name;
        std::string stream;
        const char* outcome;
        std::map<std::string, double> variables;
    };
    const Case cases[] = {
        {"blank-padded length", frame(shortest), "onCmdExecuterSuccessful", {}},
        {"42-byte document", frame(fortyTwo), "onCmdExecuterFailed", {}},
        {"garbage before the tag", "xyz<<CSI<CSI_Comman<" + std::string(40, '#') + frame(kSetAB),
         "onCmdExecuterSuccessful", ab},
        // The bytes behind "</OBJECT>" would not load.
        {"bytes after the last </OBJECT> of the payload", frame(kSetAB + "<Element TYPE=\"none\">"),
         "onCmdExecuterSuccessful", ab},
        {"bytes after the end tag", frame(kSetAB) + "trailing", "onCmdExecuterSuccessful", ab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        send(c.stream);
        const Response response = onlyResponse();
        EXPECT_TRUE(response.read);
        EXPECT_EQ(response.successful, c.outcome);
        EXPECT_EQ(response.variables, c.variables);
    }
}

TEST_F(CsiInterpreter, MalformedFramesAreDroppedAndTheNextFrameRuns)
{
    const std::string good = frame(kSetAB);
    const std::string cases[] = {
        "no tag at all",
        "<CSI_Command>  ",                                     // cut in the length field
        good.substr(0, good.size() - 20),                      // cut in the payload
        good.substr(0, good.size() - 3),                       // cut in the end tag
        "<CSI_Command>   garbage" + kSetAB + "</CSI_Command>", // length field without a number
        good.substr(0, good.size() - 14) + "</CSI_Commanx>",   // wrong end tag
        "<CSI_Command>4294967295" + kSetAB + "</CSI_Command>", // announces far more than it holds
        "<CSI_Command>9999999999" + kSetAB + "</CSI_Command>", // beyond 32 bits
        "",
    };
    for (const std::string& stream : cases) {
        SCOPED_TRACE(stream);
        send(stream);
        EXPECT_TRUE(responses().empty());
        EXPECT_EQ(interpreter->getReceiveState(), CSI::CCommandScriptInterpreter::kStartTag);
        send(good);
        EXPECT_EQ(onlyResponse().successful, "onCmdExecuterSuccessful");
    }
}

TEST_F(CsiInterpreter, ScriptThatDoesNotLoadIsAnsweredAsFailedWithoutVariables)
{
    const std::string payloads[] = {
        "not xml at all",
        script("<Element TYPE=\"CCmdNoSuchCommand\"></Element>"),
        "<OBJECT><CCmdComposite><Commands>" + setVariable("a", "1"),
    };
    for (const std::string& payload : payloads) {
        SCOPED_TRACE(payload);
        send(frame(payload));
        const Response response = onlyResponse();
        ASSERT_TRUE(response.read) << response.body;
        EXPECT_EQ(response.successful, "onCmdExecuterFailed");
        EXPECT_TRUE(response.variables.empty());
    }
    send(frame(kSetAB));
    EXPECT_EQ(onlyResponse().successful, "onCmdExecuterSuccessful");
}

TEST_F(CsiInterpreter, WaitingScriptIsAnsweredWhenItsCommandsEndInMachineTime)
{
    send(frame(script(setVariable("a", "1") + wait(1000) + setVariable("b", "2.5"))));
    EXPECT_TRUE(responses().empty());
    tick(50);
    settle();
    EXPECT_TRUE(responses().empty());
    tick(60);
    settle();
    const Response response = onlyResponse();
    EXPECT_EQ(response.successful, "onCmdExecuterSuccessful");
    EXPECT_EQ(response.variables, (std::map<std::string, double>{{"a", 1.0}, {"b", 2.5}}));
}

TEST_F(CsiInterpreter, FrameWhileAScriptRunsAbortsItAndExactlyOneResponseFollows)
{
    send(frame(script(setVariable("a", "1") + wait(1000) + setVariable("b", "2"))));
    EXPECT_TRUE(responses().empty());
    send(frame(script(setVariable("c", "3"))));
    const Response response = onlyResponse();
    EXPECT_EQ(response.successful, "onCmdExecuterFailed");
    EXPECT_EQ(response.variables, (std::map<std::string, double>{{"a", 1.0}}));

    // Neither the aborted script's wait nor the dropped frame answers later.
    tick(200);
    settle();
    EXPECT_TRUE(responses().empty());
    send(frame(script(setVariable("d", "4"))));
    EXPECT_EQ(onlyResponse().variables, (std::map<std::string, double>{{"d", 4.0}}));
}

TEST_F(CsiInterpreter, StreamWhileAScriptLoadsAbortsTheLoadingAndOnlyItsFailedResponseFollows)
{
    fsatest::MachineFilesRoot files("kvd-csiload");
    files.put("V/more.xml", script(CCmdLoadGate::element("in the file")));
    CMDI::CCmdFromFile::registerClass();
    const std::string loading =
        script(setVariable("a", "1") + CCmdLoadGate::element("gate", true) +
               "<Element TYPE=\"CCmdFromFile\"><FileName>more.xml</FileName></Element>" + setVariable("b", "2"));
    struct Case {
        const char* name;
        std::string stream;
    };
    // Only the interpreter's thread could tell a frame from other bytes, and it is busy loading.
    const Case cases[] = {{"a frame", frame(script(setVariable("c", "3")))}, {"bytes that are no frame", "noise"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCmdLoadGate::registerClass();
        // The gate holds the loading on the interpreter's thread while the stream comes.
        scripts->pushReceived(frame(loading));
        ASSERT_TRUE(CCmdLoadGate::waitUntilHeld());
        scripts->pushReceived(c.stream);
        CCmdLoadGate::open();
        settle();
        const Response response = onlyResponse();
        EXPECT_EQ(response.successful, "onCmdExecuterFailed");
        EXPECT_TRUE(response.variables.empty()) << "a command of the aborted script ran";
        EXPECT_EQ(CCmdLoadGate::inits(), (std::vector<std::string>{"gate"}))
            << "the file was pulled in after the stream";
        EXPECT_EQ(interpreter->getExecuter(), nullptr);

        // Neither the aborted script nor the stream answers later; the next frame runs.
        tick(200);
        settle();
        EXPECT_TRUE(responses().empty());
        send(frame(kSetAB));
        EXPECT_EQ(onlyResponse().successful, "onCmdExecuterSuccessful");
    }
}

TEST_F(CsiInterpreter, ScriptSentTheMomentTheLastOneIsAnsweredRuns)
{
    fsatest::MachineFilesRoot files("kvd-csiquick");
    files.put("V/leaf.xml", script(setVariable("leaf", "1")));
    CMDI::CCmdFromFile::registerClass();
    std::string tooManyFiles;
    for (std::uint32_t i = 0; i <= CMDI::CScriptLoadGuard::kLimits.fileLoads; ++i) {
        tooManyFiles += "<Element TYPE=\"CCmdFromFile\"><FileName>leaf.xml</FileName></Element>";
    }
    struct Case {
        const char* name;
        std::string script;
        const char* answer;
    };
    const Case cases[] = {
        {"a script that runs to its end", kSetAB, "onCmdExecuterSuccessful"},
        // Answered from inside the event that loads it, while its loaded files are still undone.
        {"a script that pulls in too many files", script(tooManyFiles), "onCmdExecuterFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The PC sends its next script as soon as it reads the answer.
        bool answered = false;
        scripts->setSentHook([&] {
            if (!answered) {
                answered = true;
                scripts->pushReceived(frame(script(setVariable("next", "7"))));
            }
        });
        send(frame(c.script));
        scripts->setSentHook(nullptr);
        const std::vector<std::string> sent = responses();
        ASSERT_EQ(sent.size(), 2u) << "the next script was taken for a stream that stops a loading";
        EXPECT_EQ(parseResponse(sent[0]).successful, c.answer);
        const Response next = parseResponse(sent[1]);
        EXPECT_EQ(next.successful, "onCmdExecuterSuccessful");
        EXPECT_EQ(next.variables, (std::map<std::string, double>{{"next", 7.0}}));
    }
}

TEST_F(CsiInterpreter, LinkFailureAbortsTheRunningScript)
{
    // Without a script a failure changes nothing.
    scripts->failConnection();
    settle();
    EXPECT_TRUE(responses().empty());

    send(frame(script(setVariable("a", "1") + wait(1000))));
    scripts->failConnection();
    settle();
    const Response response = onlyResponse();
    EXPECT_EQ(response.successful, "onCmdExecuterFailed");
    EXPECT_EQ(response.variables, (std::map<std::string, double>{{"a", 1.0}}));
}

TEST_F(CsiInterpreter, AfterPrepareTerminateNothingIsServedAnyMore)
{
    send(frame(script(setVariable("a", "1") + wait(1000))));
    ASSERT_TRUE(runOn(thread, [&] { ASSERT_TRUE(interpreter->send(new CSI::evCSIdoPrepareTerminate)); }));
    settle();
    send(frame(kSetAB));
    scripts->failConnection();
    settle();
    EXPECT_TRUE(responses().empty());
}

// A link whose script port gives no writer: the PC cannot be answered.
class CNoWriterPort : public SPDS::CInProcessPort {
public:
    using CInProcessPort::CInProcessPort;
    MMU::CGenericRcPtr<BTI::ITypedWriter> createWriter() override { return {}; }
};

class CNoWriterLink : public SYMI::CBasicSubSystemMGR<SPDI::ISerialProtokollMGR> {
public:
    CNoWriterLink() : CBasicSubSystemMGR({"SPD", 12}, CSI::g_trace) {}
    SPDI::IProtokollPort* openPort(std::uint8_t number, SPDI::IProtokollCB* callback) override
    {
        ports.push_back(new CNoWriterPort(number, callback));
        return ports.back();
    }
    void closePort(SPDI::IProtokollPort*& port) override
    {
        delete port;
        port = nullptr;
    }
    std::vector<CNoWriterPort*> ports;
};

TEST_F(CsiInterpreter, WithoutAWriterTheResponseIsDroppedAndTheNextScriptRuns)
{
    CNoWriterLink noWriters;
    std::unique_ptr<CSI::CCommandScriptInterpreter> mute;
    ASSERT_TRUE(runOn(thread, [&] {
        mute = std::make_unique<CSI::CCommandScriptInterpreter>(thread);
        ASSERT_TRUE(mute->openPorts(noWriters));
        ASSERT_TRUE(mute->startBehavior());
        ASSERT_TRUE(mute->getVariableHandler().startBehavior());
    }));
    ASSERT_EQ(noWriters.ports.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        noWriters.ports[0]->pushReceived(frame(script(setVariable("a", "1"))));
        settle();
        EXPECT_EQ(mute->getExecuter(), nullptr) << "the ended script's executer is gone";
    }
    noWriters.ports[0]->pushReceived(frame(script(wait(1000))));
    settle();
    EXPECT_NE(mute->getExecuter(), nullptr);
    EXPECT_TRUE(noWriters.ports[0]->takeSentMessages().empty());
    // The interpreter closes its ports through the published link, or deletes them itself.
    noWriters.ports.clear();
    ASSERT_TRUE(runOn(thread, [&] { mute.reset(); }));
    settle();
}

} // namespace
