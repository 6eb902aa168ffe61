#pragma once
// Support for the tests of the command-script interpreter: the framework with working threads and
// a manual tick (from the command tests), the in-process link that plays the PC, a script command
// that sets a variable beside the wait command, the frames of both ports as the PC writes them,
// and the result of a response read back.
#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "commands/CSI/CCommandScriptInterpreter.h"
#include "commands/CSI/CResult.h"
#include "commands/CSI/CScriptVariableHandler.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/CInProcessProtokollMGR.h"
#include "host_link/testsupport/PcLinkCodec.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexMap.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace csitest {

// Sets the variable "Name" of its session to "Value".
class CCmdCsiSet : public CMDI::ICmd {
public:
    const char* getName() const override { return "CCmdCsiSet"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Name", m_name);
        SERI::addSimple(context, "Value", m_value);
    }

protected:
    void doExecute() override
    {
        getSession()->getVariableContext(true)->setVariable(m_name, m_value);
        notifySuccessful();
    }

private:
    std::string m_name;
    double m_value = 0.0;
};

inline std::string setVariable(const std::string& name, const std::string& value)
{
    return "<Element TYPE=\"CCmdCsiSet\"><Name>\"" + name + "\"</Name><Value>" + value + "</Value></Element>";
}

inline std::string wait(std::int32_t ms)
{
    return "<Element TYPE=\"CCmdWait\"><TimeoutMs>" + std::to_string(ms) + "</TimeoutMs></Element>";
}

inline std::string script(const std::string& elements)
{
    return "<OBJECT><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></OBJECT>";
}

// "<CSI_Command>", the payload's length in 10 characters, the payload, "</CSI_Command>".
inline std::string frame(const std::string& payload)
{
    return pclink::encodeCsiCommand(payload);
}

// A text in the typed string form: its length in 16 bits, little-endian, then its bytes.
inline std::string typedText(const std::string& text)
{
    return pclink::encodeString(text);
}

// The text of a stream in the typed string form; "(bad)" when the length does not match.
inline std::string untypedText(const std::string& bytes)
{
    return pclink::decodeString(bytes).value_or("(bad)");
}

// A response read back: the body between the tags, its length field, the outcome and the
// variables.
struct Response {
    bool framed = false;
    std::string lengthField;
    std::string body;
    bool read = false;
    std::string successful;
    std::map<std::string, double> variables;
};

// The reader's side of CResult.
class ResultView : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    using Map = std::map<std::string, std::unique_ptr<CSI::CCommandScriptInterpreter::CVariable>>;

    const char* getName() const override { return "Result"; }
    void serialize(SERI::ISerContext& context) override
    {
        SERI::addSimple(context, "Successful", successful);
        SERI::CComplexMap<Map> map("Variable", &variables, this);
        context.addCollection(map);
    }
    std::uint16_t getObjectId() const override { return 1; }
    void setObjectId(std::uint16_t) override {}
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override
    {
        if (std::strcmp(typeName, "CVariable") != 0) return nullptr;
        return std::make_unique<CSI::CCommandScriptInterpreter::CVariable>();
    }

    std::string successful;
    Map variables;
};

inline Response parseResponse(const std::string& bytes)
{
    static const std::string start = "<Response_CSI>";
    static const std::string end = "</Response_CSI>";
    Response response;
    if (bytes.size() < start.size() + 10 + end.size() || bytes.compare(0, start.size(), start) != 0 ||
        bytes.compare(bytes.size() - end.size(), end.size(), end) != 0) {
        return response;
    }
    response.framed = true;
    response.lengthField = bytes.substr(start.size(), 10);
    response.body = bytes.substr(start.size() + 10, bytes.size() - start.size() - 10 - end.size());
    ResultView view;
    SERI::CStringBufferReader reader(response.body.data(), static_cast<std::int32_t>(response.body.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(view);
    response.read = streamer.getStatus() == SERI::kStreamGood;
    response.successful = view.successful;
    for (const auto& [name, variable] : view.variables) {
        response.variables[name] = variable->getValue();
    }
    return response;
}

// The framework, one working thread for the interpreter, the commands of the scripts and the
// in-process link. The interpreter is made on its thread with both ports open and started.
class InterpreterFixture : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        CMDI::CCmdComposite::registerClass();
        CMDI::ICmdFactory::getInstance()->registerCreator("CCmdCsiSet", &CMDI::cmdCreatorOf<CCmdCsiSet>);
        CMDI::CCmdWait::registerClass();
        link = std::make_unique<SPDS::CInProcessProtokollMGR>();
        thread = makeThread();
        bool opened = false;
        bool started = false;
        ASSERT_TRUE(runOn(thread, [&] {
            interpreter = std::make_unique<CSI::CCommandScriptInterpreter>(thread);
            opened = interpreter->openPorts(*link);
            started = interpreter->startBehavior() && interpreter->getVariableHandler().startBehavior();
        }));
        ASSERT_TRUE(opened);
        ASSERT_TRUE(started);
        scripts = link->findPort(CSI::CCommandScriptInterpreter::kPortNumber);
        variables = link->findPort(CSI::CCommandScriptInterpreter::CScriptVariableHandler::kPortNumber);
        ASSERT_NE(scripts, nullptr);
        ASSERT_NE(variables, nullptr);
    }
    void TearDown() override
    {
        // The link goes first and cuts its ports off; the interpreter then releases them.
        link.reset();
        EXPECT_TRUE(runOn(thread, [&] { interpreter.reset(); }));
        EXPECT_TRUE(drain(thread));
        cmditest::Framework::TearDown();
    }

    // Lets every chain of events on the interpreter's thread run out.
    void settle() { ASSERT_TRUE(drain(thread, 30)); }

    // The PC sends a stream on the script port.
    void send(const std::string& bytes)
    {
        scripts->pushReceived(bytes);
        settle();
    }
    // The responses sent since the last call.
    std::vector<std::string> responses() { return scripts->takeSentMessages(); }

    // The PC sends a request on the variable port; the answers, as texts.
    std::vector<std::string> ask(const std::string& request)
    {
        variables->pushReceived(typedText(request));
        settle();
        std::vector<std::string> answers;
        for (const std::string& bytes : variables->takeSentMessages()) answers.push_back(untypedText(bytes));
        return answers;
    }

    std::unique_ptr<SPDS::CInProcessProtokollMGR> link;
    FwThread* thread = nullptr;
    std::unique_ptr<CSI::CCommandScriptInterpreter> interpreter;
    SPDS::CInProcessPort* scripts = nullptr;
    SPDS::CInProcessPort* variables = nullptr;
};

} // namespace csitest
