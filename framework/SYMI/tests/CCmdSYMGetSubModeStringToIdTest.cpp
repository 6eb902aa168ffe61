// The sub-mode script command: a name from the sub-mode table becomes its number in a session
// variable; an unknown name gives -1, an Error trace and a failed command. Also the command as a
// script names and reads it.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/OSSWin32/COSServiceMGR.h"
#include "framework/SYMI/CCmdSYMGetSubModeStringToId.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CObj2XMLENVStreamer.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using cmditest::RecordingCallback;
using SYMI::CCmdSYMGetSubModeStringToId;
using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

// Records every variable change as (name, value).
class ChangeLog : public Variables::IVariableChangedCB {
public:
    void variableChanged(const std::string& name, double value) override { changes.emplace_back(name, value); }
    std::vector<std::pair<std::string, double>> changes;
};

// Reads a command from a script's XML form; answers the reader's status.
std::int32_t readCommand(const std::string& text, SERI::IComplexType& command)
{
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(command);
    return streamer.getStatus();
}

std::string script(const std::string& attributes)
{
    return "<root><CCmdSYMGetSubModeStringToId>" + attributes + "</CCmdSYMGetSubModeStringToId></root>";
}

class SubModeCommand : public cmditest::Framework {
protected:
    void SetUp() override
    {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        cmditest::Framework::SetUp();
    }
    void TearDown() override
    {
        cmditest::Framework::TearDown();
        OSSI::IOSServiceMGR::deleteInstance();
    }

    struct Run {
        bool successful = false;
        double id = 0;
        std::vector<std::pair<std::string, double>> changes;
        std::string traces;
    };

    // Runs the command in a fresh session, as a script runs it, and collects what it did.
    Run run(CMDI::ICmd& command, const char* variable)
    {
        Run result;
        FwThread* sessionThread = makeThread();
        CMDI::CCmdSession session(sessionThread);
        ChangeLog log;
        session.getVariableContext(true)->addObserver(&log);
        RecordingCallback callback(sessionThread);
        kvdtest::TraceCapture capture;
        command.init(&session);
        command.prepare();
        command.execute(&callback);
        EXPECT_TRUE(callback.waitForCount(1));
        EXPECT_TRUE(flush(sessionThread));
        result.traces = capture.text();
        result.successful = !callback.outcomes().empty() && callback.outcomes()[0].successful;
        EXPECT_TRUE(session.getVariableContext(false)->getVariable(variable, result.id));
        result.changes = log.changes;
        return result;
    }
};

TEST_F(SubModeCommand, StoresTheSubModeNumberAndFailsForNamesNotInTheTable)
{
    showTraces();
    CCmdSYMGetSubModeStringToId::registerClass();
    struct Case {
        const char* subMode;
        double id;
        bool successful;
        const char* traces;
    };
    const Case cases[] = {
        {"OilHook", 155, true, ""},
        {"Default", 0, true, ""},
        {"SelectConfiguration", 91, true, ""},
        {"oilhook", -1, false,
         "CMDI/Error/Default> CCmdSYMGetSubModeStringToId: SubMode: oilhook is not valid SubMode!\n"},
        {"LAST_SUBMODE", -1, false,
         "CMDI/Error/Default> CCmdSYMGetSubModeStringToId: SubMode: LAST_SUBMODE is not valid SubMode!\n"},
        {"", -1, false, "CMDI/Error/Default> CCmdSYMGetSubModeStringToId: SubMode:  is not valid SubMode!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subMode);
        std::unique_ptr<CMDI::ICmd> command =
            CMDI::ICmdFactory::getInstance()->createCmd("CCmdSYMGetSubModeStringToId");
        ASSERT_NE(command, nullptr);
        ASSERT_EQ(
            readCommand(script(std::string("<SubMode>\"") + c.subMode + "\"</SubMode><Id>\"Mode\"</Id>"), *command),
            SERI::kStreamGood);
        const Run result = run(*command, "Mode");
        EXPECT_EQ(result.successful, c.successful);
        EXPECT_EQ(result.id, c.id) << "the variable is set on failure too";
        EXPECT_EQ(result.changes, (std::vector<std::pair<std::string, double>>{{"Mode", c.id}}));
        EXPECT_EQ(result.traces, c.traces);
    }
}

TEST_F(SubModeCommand, DeclaresSubModeThenIdAndNeedsBoth)
{
    CCmdSYMGetSubModeStringToId command;
    ASSERT_EQ(readCommand(script("<SubMode>\"Home\"</SubMode><Id>\"Target\"</Id>"), command), SERI::kStreamGood);
    std::string text;
    {
        SERI::CStringBufferWriter writer(text);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.streamComplexType(command);
        ASSERT_EQ(streamer.getStatus(), SERI::kStreamGood);
    }
    EXPECT_EQ(text, "<CCmdSYMGetSubModeStringToId ID=\"0\">\r\n<SubMode>Home</SubMode>\r\n<Id>Target</Id>\r\n"
                    "</CCmdSYMGetSubModeStringToId>\r\n");

    const char* incomplete[] = {"<SubMode>\"Home\"</SubMode>", "<Id>\"Target\"</Id>"};
    for (const char* attributes : incomplete) {
        SCOPED_TRACE(attributes);
        CCmdSYMGetSubModeStringToId partial;
        EXPECT_EQ(readCommand(script(attributes), partial), SERI::kStreamFormatError);
    }
    EXPECT_EQ(run(command, "Target").id, 153);
}

} // namespace
