// The UI utilities' actions made by name from a screen's text arguments: what each name makes
// from which arguments, and the arguments refused with a trace instead of an action.
#include "ui/UICUtil/UICUtilActionRegistrations.h"

#include "framework/testsupport/TraceCapture.h"
#include "ui/UICI/CUIActionFactory.h"
#include "ui/UICUtil/CUIActionChangeParameter.h"
#include "ui/UICUtil/CUIActionEditParameter.h"
#include "ui/UICUtil/CUIActionExecuteCmd.h"
#include "ui/UICUtil/CUIActionIncrementParameter.h"
#include "ui/UICUtil/CUIActionInvokeSYMModeFactory.h"
#include "ui/UICUtil/CUIActionSelectValue.h"
#include "ui/UICUtil/CUIActionSendMsg.h"
#include "ui/UICI/tests/UiciTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UICUtil::CUIActionInvokeSYMModeFactory;

// What a made action holds, as text; "?" for a class of none of these.
std::string uarDescribe(UICI::IUIAction* action)
{
    // The concrete class decides the text: each cast gives null for another class and the next one
    // is tried. The class is thereby checked along with the values.
    if (auto* send = dynamic_cast<UICUtil::CUIActionSendMsg*>(action)) {
        return "send " + send->getClassName() + " " + send->getMessageText();
    }
    if (auto* command = dynamic_cast<UICUtil::CUIActionExecuteCmd*>(action)) {
        return "cmd " + command->getCommand();
    }
    if (auto* mode = dynamic_cast<CUIActionInvokeSYMModeFactory::CUIActionInvokeSYMMode*>(action)) {
        // Kind, run mode and sub-mode in this order: EnterRunMode with 3 and 153 reads "mode 2 3
        // 153", and a sub-mode left out reads as 0.
        return "mode " + std::to_string(mode->getKind()) + " " + std::to_string(mode->getRunMode()) + " " +
               std::to_string(mode->getSubMode());
    }
    if (auto* select = dynamic_cast<UICUtil::CUIActionSelectValue*>(action)) {
        // Floating values print with six decimals, so the argument 1.5 is expected as "1.500000".
        // The ending " model" would show a value model that the arguments never named.
        return "select " + std::to_string(select->getSelectValue()) +
               (select->getValueModel() == nullptr ? "" : " model");
    }
    // The applied value for the argument 9: 9 when the action takes it, else its fixed value.
    if (auto* change = dynamic_cast<UICUtil::CUIActionChangeParameter*>(action)) {
        // The probe 9 separates the two forms: parameter 181 without a value gives 9.000000, while
        // a fixed -5 gives -5.000000 whatever is passed in.
        return "change " + std::to_string(change->getParameterId()) + " " + std::to_string(change->valueFor(9.0F));
    }
    if (auto* increment = dynamic_cast<UICUtil::CUIActionIncrementParameter*>(action)) {
        return "increment " + std::to_string(increment->getParameterId()) + " " +
               std::to_string(increment->valueFor(9.0F));
    }
    if (auto* edit = dynamic_cast<UICUtil::CUIActionEditParameter*>(action)) {
        return "edit " + std::to_string(edit->getParameterId());
    }
    // No expected text is "?", so an action of an unknown class fails the comparison.
    return "?";
}

class UicUtilActionRegistrations : public uicitest::ServicesTest {
protected:
    // The other tests find the factory empty.
    void TearDown() override
    {
        // Cleared before the base fixture takes the services down, while everything the
        // registrations may rely on is still there.
        UICI::CUIActionFactory::clear();
        uicitest::ServicesTest::TearDown();
    }
};

// Runs a table of names and arguments through the factory. A usable row must give exactly the
// described action; a refused row must give null and also leave a trace naming the action.
TEST_F(UicUtilActionRegistrations, EachNameMakesItsActionFromUsableArgumentsAndRefusesOthers)
{
    UICUtil::registerUIActions();
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* made; // null: refused
    };
    // The rows mark the limits: trailing text ("1.5x"), surplus arguments and unknown names are
    // refused. An empty argument is not a missing one: IncrementParameter takes "16" alone but
    // refuses "134" followed by "".
    const std::vector<Case> cases = {
        {"SendMsg",
         {"CMsgEMMMoveHoopToDefinedPosition", "<PositionId>1</PositionId>"},
         "send CMsgEMMMoveHoopToDefinedPosition <OBJECT><PositionId>1</PositionId></OBJECT>"},
        {"SendMsg", {"CMsgPARSaveParameterSettings"}, "send CMsgPARSaveParameterSettings <OBJECT></OBJECT>"},
        {"SendMsg", {}, nullptr},
        {"SendMsg", {"", "x"}, nullptr},
        {"ExecuteCmd", {"TestCommands.xml"}, "cmd TestCommands.xml"},
        {"ExecuteCmd", {""}, nullptr},
        {"EnterRunMode", {"3", "153"}, "mode 2 3 153"},
        {"EnterRunMode", {"0"}, "mode 2 0 0"},
        {"EnterRunMode", {"5", "1"}, nullptr},
        {"EnterRunMode", {"7"}, nullptr},
        {"EnterRunMode", {"-1"}, nullptr},
        {"EnterRunMode", {"2", "x"}, nullptr},
        {"EnterPreviousMode", {}, "mode 3 0 0"},
        {"EnterPreviousMode", {"1"}, nullptr},
        {"EnterPreviousRunMode", {}, "mode 4 0 0"},
        {"SelectValue", {"1.5"}, "select 1.500000"},
        {"SelectValue", {"1.5x"}, nullptr},
        {"SelectValue", {"nan"}, nullptr},
        {"ChangeParameter", {"181"}, "change 181 9.000000"},
        {"ChangeParameter", {"EBY_MODULE_CORRECTION_OFFSET_X", "-5"}, "change 133 -5.000000"},
        {"ChangeParameter", {"140"}, nullptr},
        {"ChangeParameter", {"NO_SUCH_PARAMETER"}, nullptr},
        {"ChangeParameter", {"70000"}, nullptr},
        {"IncrementParameter", {"134", "5"}, "increment 134 5.000000"},
        {"IncrementParameter", {"16"}, "increment 16 9.000000"},
        {"IncrementParameter", {"134", ""}, nullptr},
        {"EditParameter", {"134"}, "edit 134"},
        {"EditParameter", {"-1"}, nullptr},
        {"EditParameter", {"134", "1"}, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each row, opened before the action is made, so a refusal traced by one
        // row cannot satisfy the next.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        UICI::IUIAction* action = UICI::CUIActionFactory::create(c.name, c.arguments);
        const std::string traced = capture.text();
        if (c.made == nullptr) {
            EXPECT_EQ(action, nullptr) << c.name;
            // For EditParameter the trace must contain "EditParameter refuses its arguments"; a
            // bare null without a reason is not enough.
            EXPECT_NE(traced.find(std::string(c.name) + " refuses its arguments"), std::string::npos) << traced;
            continue;
        }
        // Stops the test here, with the trace as the explanation, because the lines below use the
        // action.
        ASSERT_NE(action, nullptr) << c.name << " " << traced;
        EXPECT_EQ(uarDescribe(action), c.made);
        // Takes a reference and gives it back, as a widget holding the action would, which ends
        // the test's use of it.
        action->addRef();
        action->release();
    }
}

} // namespace
