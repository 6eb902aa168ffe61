// Attributes bound to session variables by an alias: the bindings a command keeps when it is read
// (its own and its nested commands'), the copy of the variables into the attributes just before
// the action with the conversion of each attribute kind, the failure of a command whose variable
// is missing, and the other direction, attribute values stored into variables.
#include "commands/CMDI/messages/CAttributeToVariableStreamer.h"
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/variables/CVariableContext.h"
#include "commands/CMDI/messages/CVariableToAttributeStreamer.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/BTI/CByteArray.h"
#include "framework/testsupport/TraceCapture.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXML2ObjStreamer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdPair;
using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;
using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

// Reads the command from a script's XML form; answers the reader's status.
std::int32_t readScript(const std::string& text, CMDI::ICmd& command)
{
    // The reader gets a bare pointer and a length, so the text has to stay alive while the
    // streamer works. Here it does, because reader and streamer end with this call and the
    // caller's string outlives both.
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXML2ObjStreamer streamer(&reader, nullptr);
    // The command is filled in place, and the status tells afterwards whether that went well. The
    // tests compare it with kStreamGood through ASSERT_EQ, so a script that could not be read
    // stops the test before the command's members are looked at.
    streamer.streamComplexType(command);
    return streamer.getStatus();
}

// Writes each binding as attribute name, arrow and alias, in the order of the list. Value bound to
// the variable first gives "Value<-first", so one comparison of plain strings covers names,
// aliases, order and number of the bindings.
std::vector<std::string> aliasesOf(const CMDI::ICmd::AliasList& bindings)
{
    std::vector<std::string> names;
    for (const auto& binding : bindings) names.push_back(std::string(binding->getName()) + "<-" + binding->getAlias());
    return names;
}

// Exposes the bindings a command keeps.
struct CCmdPairView : CCmdPair {
    using CCmdPair::getAliases;
};
struct CCmdProbeView : CCmdProbe {
    using CCmdProbe::getAliases;
};

// The members of every simple kind, for bindings made by hand.
struct Members {
    // A binding made by bind() holds the address of one of these members, so the Members object
    // has to outlive the bindings made from it.
    bool flag = false;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    std::int32_t longValue = 0;
    std::uint32_t ulongValue = 0;
    float floatValue = 0;
    double doubleValue = 0;
    std::string text;
    BTI::CByteArray bytes;
};

// T follows from the member passed in, so the type of the member alone picks the attribute kind
// and with it the conversion under test. The alias is set after construction and may be empty,
// which one case of the last test uses.
template <class T>
std::unique_ptr<SERI::ISimpleAttribute> bind(const char* name, T& member, const char* alias)
{
    auto attribute = std::make_unique<SERI::CSimpleAttribute<T>>(name, &member, true);
    attribute->setAlias(alias);
    return attribute;
}

class CmdBinding : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        // The nested elements of the scripts name their class with TYPE="CCmdProbe". The creator
        // is registered under that same name, so the two spellings have to stay equal.
        CMDI::ICmdFactory::getInstance()->registerCreator("CCmdProbe", &CMDI::cmdCreatorOf<CCmdProbe>);
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
    }
    void TearDown() override
    {
        // The session was built on a thread that came from the base fixture's makeThread(), so it
        // goes first and the base is torn down after it.
        session.reset();
        cmditest::Framework::TearDown();
    }

    FwThread* sessionThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
};

TEST_F(CmdBinding, CommandKeepsTheBindingsReadWithItIncludingThoseOfItsNestedCommands)
{
    CCmdPairView pair;
    // One element writes alias in lower case and the other ALIAS in upper case, and both have to
    // make a binding. Both attributes are called Value, so in the list kept by the outer command
    // the alias is what tells them apart.
    const std::string script = "<CCmdPair ID=\"1\">"
                               "<Command1 TYPE=\"CCmdProbe\"><Value alias=\"first\">1 </Value></Command1>"
                               "<Command2 TYPE=\"CCmdProbe\"><Value ALIAS=\"second\">2 </Value></Command2>"
                               "</CCmdPair>";
    ASSERT_EQ(readScript(script, pair), SERI::kStreamGood);
    EXPECT_EQ(aliasesOf(pair.getAliases()), (std::vector<std::string>{"Value<-first", "Value<-second"}));
    // This must stop the test on null, because the next line dereferences the pointer. The
    // static_cast there relies on the registered creator having made a CCmdProbe.
    ASSERT_NE(pair.command1, nullptr);
    EXPECT_EQ(static_cast<CCmdProbe&>(*pair.command1).value, 1) << "the element keeps a value of its own";

    // Reading again replaces the bindings; an element without alias makes none.
    CCmdProbeView probe;
    ASSERT_EQ(readScript("<CCmdProbe ID=\"2\"><Value alias=\"n\">4 </Value></CCmdProbe>", probe), SERI::kStreamGood);
    ASSERT_EQ(readScript("<CCmdProbe ID=\"2\"><Value>5 </Value></CCmdProbe>", probe), SERI::kStreamGood);
    EXPECT_TRUE(probe.getAliases().empty());
    EXPECT_EQ(probe.getObjectId(), 2);
}

TEST_F(CmdBinding, BoundVariablesAreCopiedJustBeforeTheActionAndAMissingOneFailsTheCommand)
{
    showTraces();
    RecordingCallback callback(sessionThread);
    CCmdProbe command;
    ASSERT_EQ(readScript("<CCmdProbe ID=\"1\"><Value alias=\"x\">4 </Value></CCmdProbe>", command), SERI::kStreamGood);
    command.init(session.get());

    // No variables at all, then the variable set: only the second run acts, with its value.
    kvdtest::TraceCapture capture;
    // The test waits for the outcome and then drains the session's thread before it reads the
    // trace and the command's members, so that it does not look at them while the run is still
    // going on.
    command.execute(&callback);
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(capture.text(), "CMDI/Error/Default> CCmdProbe: Variable: x for Attribute: Value not found\n");
    EXPECT_EQ(command.actions, 0);
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"failed"}));

    // The variables are changed on the session's own thread. Passing true asks for the context to
    // be made if there is none yet, which is the case here, since the first run failed without
    // any.
    ASSERT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable("x", -2.7); }));
    // The same command object runs again without being read again, so its binding has to survive
    // the failed run. The callback keeps counting, hence the wait for 2.
    command.execute(&callback);
    ASSERT_TRUE(callback.waitForCount(2));
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(command.actions, 1);
    // The script gave 4 and the variable holds -2.7. Seeing -2 shows both that the variable
    // replaced the value read and that the fraction is cut towards zero; rounding would have given
    // -3.
    EXPECT_EQ(command.valueSeen, -2);
    EXPECT_EQ(callback.words(), (std::vector<std::string>{"failed", "ok"}));
}

TEST_F(CmdBinding, RunningCommandTextShowsTheCopiedVariables)
{
    // Declared before the command, so it is destroyed after it and is still there for as long as
    // the command can report to it.
    RecordingCallback callback(sessionThread);
    // With this ending the command stays running after its action until end() is called, which
    // leaves time to read the text of the running commands in between.
    CCmdProbe command(Ending::kLater);
    ASSERT_EQ(readScript("<CCmdProbe ID=\"1\"><Value alias=\"x\">4 </Value></CCmdProbe>", command), SERI::kStreamGood);
    command.init(session.get());
    ASSERT_TRUE(runOn(sessionThread, [&] { session->getVariableContext(true)->setVariable("x", 7.0); }));

    command.execute(&callback);
    ASSERT_TRUE(drain(sessionThread));
    EXPECT_EQ(command.actions, 1);
    // The script's own value was 4, so the 7 can only come from the variable. The double 7.0
    // appears as a whole number because it has already been converted to the attribute's kind.
    EXPECT_EQ(session->getRunningCommandsText(), "CCmdProbe  Value=7 ");
    // Ends the command on the session's thread and brings the outcome awaited next. Without it the
    // command, a local object, would go out of scope while still running.
    ASSERT_TRUE(runOn(sessionThread, [&] { command.end(true); }));
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(drain(sessionThread));
}

TEST_F(CmdBinding, VariableIsConvertedToTheKindOfTheBoundAttribute)
{
    Variables* variables = session->getVariableContext(true);
    CCmdProbe command;
    // The command is not executed in this test. It is tied to the session so that the streamer,
    // which is given nothing but the command, can reach the session's variables.
    command.init(session.get());
    // The cases share these members and each leaves its value behind. The order of the two flag
    // cases matters: flag starts false and 0.5 makes it true, so the case with 0 passes only if
    // the copy really turns it back.
    Members m;
    struct Case {
        const char* name;
        double value;
        // A function rather than a finished attribute, so that each case binds its member anew
        // when its turn comes. The failing cases have a null holds, which the loop must not call.
        std::function<std::unique_ptr<SERI::ISimpleAttribute>()> make;
        std::function<bool()> holds; // the member holds what the conversion gives
        const char* error;           // or the binding fails with this text
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Whole-number kinds drop the fraction and keep the low bits. For the short, 70000.9 becomes
    // 70000, less 65536 is 4464, and 32768 becomes -32768. For the long, 2^32 + 5 leaves 5, and -1
    // in an unsigned kind gives its largest value. Infinity has no whole number and gives 0. A
    // bool is true for anything but 0, so 0.5 counts, and a float that is too small for 1e300
    // becomes infinite.
    const Case cases[] = {
        {"flag 0.5", 0.5, [&] { return bind("Flag", m.flag, "v"); }, [&] { return m.flag; }, nullptr},
        {"flag 0", 0, [&] { return bind("Flag", m.flag, "v"); }, [&] { return !m.flag; }, nullptr},
        {"short 70000.9", 70000.9, [&] { return bind("S", m.shortValue, "v"); }, [&] { return m.shortValue == 4464; },
         nullptr},
        {"short -2.7", -2.7, [&] { return bind("S", m.shortValue, "v"); }, [&] { return m.shortValue == -2; }, nullptr},
        {"short 32768", 32768, [&] { return bind("S", m.shortValue, "v"); }, [&] { return m.shortValue == -32768; },
         nullptr},
        {"ushort -1", -1, [&] { return bind("U", m.ushortValue, "v"); }, [&] { return m.ushortValue == 65535; },
         nullptr},
        {"long 3.9", 3.9, [&] { return bind("L", m.longValue, "v"); }, [&] { return m.longValue == 3; }, nullptr},
        {"long 2^32 + 5", 4294967301.0, [&] { return bind("L", m.longValue, "v"); }, [&] { return m.longValue == 5; },
         nullptr},
        {"long 2^31", 2147483648.0, [&] { return bind("L", m.longValue, "v"); },
         [&] { return m.longValue == std::numeric_limits<std::int32_t>::min(); }, nullptr},
        {"long infinite", inf, [&] { return bind("L", m.longValue, "v"); }, [&] { return m.longValue == 0; }, nullptr},
        {"ulong -1", -1, [&] { return bind("UL", m.ulongValue, "v"); }, [&] { return m.ulongValue == 4294967295u; },
         nullptr},
        {"float 0.1", 0.1, [&] { return bind("F", m.floatValue, "v"); }, [&] { return m.floatValue == 0.1f; }, nullptr},
        {"float 1e300", 1e300, [&] { return bind("F", m.floatValue, "v"); }, [&] { return std::isinf(m.floatValue); },
         nullptr},
        {"double", 1e300, [&] { return bind("D", m.doubleValue, "v"); }, [&] { return m.doubleValue == 1e300; },
         nullptr},
        {"text", 1, [&] { return bind("Name", m.text, "v"); }, nullptr, "String not supported"},
        {"bytes", 1, [&] { return bind("Data", m.bytes, "v"); }, nullptr, "CByteArray not supported"},
        {"missing", 1, [&] { return bind("Count", m.longValue, "nope"); }, nullptr,
         "Variable: nope for Attribute: Count not found"},
    };
    // One streamer serves all cases, so its flag and its error text have to describe the latest
    // copy. The failing cases follow one another at the end, and each text must replace the one
    // before it, not be added to it.
    CMDI::CVariableToAttributeStreamer streamer(command);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, also for the case bound to nope. That case therefore fails because
        // of the name and not because the session has no variables.
        variables->setVariable("v", c.value);
        std::unique_ptr<SERI::ISimpleAttribute> binding = c.make();
        const bool copied = streamer.copy(*binding);
        EXPECT_EQ(copied, c.error == nullptr);
        EXPECT_EQ(streamer.isCopied(), copied);
        if (c.error != nullptr) {
            EXPECT_EQ(streamer.getErrorText(), c.error);
        } else {
            EXPECT_TRUE(c.holds());
            EXPECT_EQ(streamer.getErrorText(), "");
        }
    }
}

TEST_F(CmdBinding, AttributeValuesAreStoredIntoVariablesMadeOnDemand)
{
    CCmdProbe command;
    command.init(session.get());
    // Passing false asks for the context without making one. The null here is what gives the later
    // check its meaning: the context found after the first copy was made by that copy.
    ASSERT_EQ(session->getVariableContext(false), nullptr);
    Members m;
    m.flag = true;
    m.shortValue = -3;
    m.ulongValue = 4294967295u;
    m.floatValue = 0.5f;
    m.text = "x";
    struct Case {
        // The unique_ptr makes a case movable but not copyable, so the loop below has to take the
        // cases by reference.
        std::unique_ptr<SERI::ISimpleAttribute> binding;
        const char* variable;
        double stored;
        const char* error;
    };
    // The numbers expected here, 4294967295 and 0.5 among them, are held exactly by a double, so
    // they can be compared for equality. The 0 in the failing rows is a filler that is not
    // compared.
    Case cases[] = {
        {bind("Flag", m.flag, "f"), "f", 1, nullptr},
        {bind("S", m.shortValue, "s"), "s", -3, nullptr},
        {bind("UL", m.ulongValue, "ul"), "ul", 4294967295.0, nullptr},
        {bind("F", m.floatValue, "fl"), "fl", 0.5, nullptr},
        {bind("Name", m.text, "t"), "t", 0, "String not supported"},
        {bind("Data", m.bytes, "b"), "b", 0, "CByteArray not supported"},
        {bind("Count", m.longValue, ""), "", 0, "Variable for Attribute: Count not found"},
    };
    CMDI::CAttributeToVariableStreamer streamer(command);
    Variables* variables = nullptr;
    for (Case& c : cases) {
        SCOPED_TRACE(c.binding->getName());
        const bool stored = streamer.copy(*c.binding);
        variables = session->getVariableContext(false);
        ASSERT_NE(variables, nullptr) << "the variables are made on the first store";
        // No case expects -99, so a lookup that reported success without writing a value would be
        // noticed.
        double value = -99;
        EXPECT_EQ(stored, c.error == nullptr);
        // A failed store must also leave no variable behind: the lookup of t, b or the empty name
        // has to answer false.
        EXPECT_EQ(variables->getVariable(c.variable, value), c.error == nullptr);
        if (c.error == nullptr) {
            EXPECT_EQ(value, c.stored);
            EXPECT_EQ(streamer.getErrorText(), "");
        } else {
            EXPECT_EQ(streamer.getErrorText(), c.error);
        }
    }
}

} // namespace
