/*
 * Checks the operands that stand for a machine parameter: what value they give, whom they notify,
 * what a deep copy shares and why they can't be stored. Most tests hold a link through the general
 * operand pointer, so the calls go through the common interface. Observers under test write into
 * one log per test, so the order of its entries is the order of the calls, and the log is cleared
 * between notifications that are compared separately. The death tests at the end run calls that
 * terminate the process, each in a child process, and match the trace text on its stderr.
 */
#include "stitch_processor/USP/operands/CControlLink.h"

#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/operands/CElementPointer.h"
#include "stitch_processor/USP/operands/CMachineControlLink.h"
#include "stitch_processor/USP/operands/IControlLinkObserver.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using USP::OperandPtr;

// SEW_COMBINATION_SCALE_Y, a float parameter of the dictionary.
constexpr std::uint16_t kScaleY = 4;

// Records the ids it is told, under its name, into a shared log; may run an action when called.
class RecordingLinkObserver : public USP::IControlLinkObserver {
public:
    // The log is kept by reference, so it must outlive the observer; the tests declare the log
    // first, which makes it the last to be destroyed.
    RecordingLinkObserver(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    void onControlLinkChanged(std::uint16_t parameterId) override
    {
        // The entry is written before the action runs, so whatever the action logs or changes
        // comes after it.
        m_log.push_back(m_name + ":" + std::to_string(parameterId));
        if (onCall) {
            onCall();
        }
    }

    // Left empty by default and tested before use, because calling an empty std::function throws.
    std::function<void()> onCall;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The value is cut toward zero at the fifth decimal, not rounded: 1.2345678 gives 1.23456, where
// rounding would give 1.23457. The comparison is exact, so the result has to be the very double
// that the literal denotes.
TEST(ControlLink, ValueIsTheParameterCurrentValueCutToFiveDecimals)
{
    PARI::ParameterPtr parameter = usptest::makeParameter(kScaleY, 0.0f);
    parameter->setUserValue(PARI::VariantPtr(new PARI::CVariant(1.2345678f)));
    OperandPtr link(new USP::CControlLink(parameter));
    double value = 0.0;
    EXPECT_TRUE(link->getValue(&value));
    EXPECT_EQ(value, 1.23456);
    EXPECT_TRUE(link->isValid());

    // A float 0.29 reads as its cut value.
    parameter->setTempValue(0.29f);
    // The float nearest to 0.29 lies slightly below it, at about 0.28999999, so the cut drops to
    // 0.28999. The temporary value also takes precedence over the user value set earlier, and the
    // link reads it at the time of the call without being told of the change.
    EXPECT_TRUE(link->getValue(&value));
    EXPECT_EQ(value, 0.28999);
}

TEST(ControlLink, WithoutParameterOrValueGivesNoValueAndWritesZero)
{
    OperandPtr unlinked(new USP::CControlLink());
    // Starting from 7.0 tells a written zero apart from an output that was left untouched.
    double value = 7.0;
    EXPECT_FALSE(unlinked->getValue(&value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(unlinked->isValid());

    // A parameter without any value: the parameter is there, its value is not.
    PARI::ParameterPtr empty(new PARI::CParameter(kScaleY));
    OperandPtr link(new USP::CControlLink(empty));
    value = 7.0;
    EXPECT_FALSE(link->getValue(&value));
    EXPECT_EQ(value, 0.0);
    // Validity asks for a parameter, not for a value, so a link can be valid while getValue
    // returns false. Callers have to check the result of getValue as well.
    EXPECT_TRUE(link->isValid());
}

TEST(ControlLink, ObserversAreCalledOnceEachInRegistrationOrder)
{
    std::vector<std::string> log;
    RecordingLinkObserver a("A", log);
    RecordingLinkObserver b("B", log);
    OperandPtr link(new USP::CControlLink(usptest::makeParameter(kScaleY, 1.0f)));

    link->addControlLinkObserver(&a);
    link->addControlLinkObserver(&b);
    // Registering an observer again takes it out of its old place before appending it: A, B
    // becomes B, A. Without that, A would be called first or twice.
    link->addControlLinkObserver(&a); // moves to the end
    link->notify();
    EXPECT_EQ(log, (std::vector<std::string>{"B:4", "A:4"}));

    log.clear();
    link->removeControlLinkObserver(&b);
    // Removing an observer that is no longer registered changes nothing, so A is still called
    // below.
    link->removeControlLinkObserver(&b);
    link->notify();
    EXPECT_EQ(log, (std::vector<std::string>{"A:4"}));

    log.clear();
    link->removeAllControlLinkObservers();
    link->notify();
    EXPECT_TRUE(log.empty());
}

// The id passed to observers is the parameter's, so without a parameter there is nothing to report
// and notify returns quietly, even with an observer registered.
TEST(ControlLink, NotifyWithoutParameterCallsNoObserver)
{
    std::vector<std::string> log;
    RecordingLinkObserver a("A", log);
    OperandPtr link(new USP::CControlLink());
    link->addControlLinkObserver(&a);
    link->notify();
    EXPECT_TRUE(log.empty());
}

// A notification goes to the observers registered when it began, whatever they do to the list
// meanwhile. Walking the live list instead could skip B once A removes itself, or call C in the
// same round.
TEST(ControlLink, ObserverMayRegisterAndUnregisterFromInsideItsCall)
{
    std::vector<std::string> log;
    RecordingLinkObserver a("A", log);
    RecordingLinkObserver b("B", log);
    RecordingLinkObserver c("C", log);
    auto* link = new USP::CControlLink(usptest::makeParameter(kScaleY, 1.0f));
    // This pointer owns the link; the raw one keeps the concrete type and must not be deleted.
    OperandPtr held(link);
    link->addControlLinkObserver(&a);
    link->addControlLinkObserver(&b);
    // A leaves and brings C; B, registered when the notify began, is still called.
    a.onCall = [&] {
        link->removeControlLinkObserver(&a);
        link->addControlLinkObserver(&c);
    };
    link->notify();
    EXPECT_EQ(log, (std::vector<std::string>{"A:4", "B:4"}));

    log.clear();
    link->notify();
    // The second round shows the list as A left it: B kept its place and C was appended. A is
    // gone, so its action doesn't run again and the count stays at two.
    EXPECT_EQ(log, (std::vector<std::string>{"B:4", "C:4"}));
    EXPECT_EQ(link->getObserverCount(), 2u);
}

TEST(ControlLink, DeepCopySharesTheParameterButNoObservers)
{
    std::vector<std::string> log;
    RecordingLinkObserver a("A", log);
    RecordingLinkObserver b("B", log);
    // Kept in a variable so that the copy can be checked for pointing at the same parameter
    // object, not merely an equal one.
    PARI::ParameterPtr parameter = usptest::makeParameter(kScaleY, 2.5f);

    struct Case {
        const char* what;
        OperandPtr link;
    };
    // Both classes go through the same checks, since a copy must keep the class as well as the
    // parameter. The observers are declared before this table, so they outlive the links that hold
    // their addresses.
    const Case cases[] = {{"control link", new USP::CControlLink(parameter)},
                          {"machine control link", new USP::CMachineControlLink(parameter)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.link->addControlLinkObserver(&a);
        c.link->addControlLinkObserver(&b);
        OperandPtr copy = c.link->makeDeepCopy();
        EXPECT_STREQ(copy->getName(), c.link->getName());
        EXPECT_EQ(copy->getParameter().get(), parameter.get());
        log.clear();
        copy->notify();
        // The copy does have a parameter, so an empty log can only mean that it has no observers,
        // not that notify had nothing to report.
        EXPECT_TRUE(log.empty());

        copy->setParameter(usptest::makeParameter(kScaleY, 9.0f));
        // Giving the copy another parameter replaces the copy's own pointer; the original still
        // refers to the shared one.
        EXPECT_EQ(c.link->getParameter().get(), parameter.get());
        double value = 0.0;
        EXPECT_TRUE(copy->getValue(&value));
        EXPECT_EQ(value, 9.0);
    }
}

TEST(ControlLink, MachineLinkCopyHasNoMachineDefaultFactory)
{
    auto* link = new USP::CMachineControlLink(usptest::makeParameter(kScaleY, 1.0f));
    OperandPtr held(link);
    // Any address serves: the link only keeps it.
    auto* factory = reinterpret_cast<USP::IMachineDefaultFactory*>(&held);
    link->setMachineDefaultFactory(factory);
    OperandPtr copy = link->makeDeepCopy();
    // The cast relies on the deep copy of a machine link being a machine link again, which the
    // name comparison in the deep copy test covers. The factory is not carried over, so whoever
    // needs it on a copy has to set it there.
    EXPECT_EQ(static_cast<USP::CMachineControlLink&>(*copy).getMachineDefaultFactory(), nullptr);
    EXPECT_EQ(link->getMachineDefaultFactory(), factory);
}

TEST(ControlLink, FixedDataOfBothClasses)
{
    OperandPtr link(new USP::CControlLink());
    OperandPtr machine(new USP::CMachineControlLink());
    EXPECT_STREQ(link->getName(), "ControlOperation");
    EXPECT_STREQ(machine->getName(), "MachineControlOperation");
    // The two classes are told apart by their type codes as well as by their names.
    EXPECT_EQ(link->getOperandType(), 2);
    EXPECT_EQ(machine->getOperandType(), 3);
    EXPECT_EQ(link->getDescription(), "...default operand description...");
    EXPECT_EQ(machine->getDescription(), "returns the current value of a machine default parameter");
    // Both links are leaves of an operand tree: they allow no child operands and refuse operand
    // type 1.
    for (const OperandPtr& operand : {link, machine}) {
        EXPECT_EQ(operand->getAllowedOperandCount(), 0);
        EXPECT_FALSE(operand->canAcceptOperandType(1));
    }
}

TEST(ControlLink, StoredLinkIsRefusedWithAnErrorAndAFailedRead)
{
    usptest::CTestOperandFactory factory;
    OperandPtr stored(new USP::CSumOperation(usptest::fixed(1), usptest::fixed(2)));
    // The text starts as a genuine stored sum with two fixed leaves, so apart from the exchanged
    // leaf name it is what the writer produces.
    const std::string written = usptest::writeXmlenv(*stored);
    for (const char* linkName : {"ControlOperation", "MachineControlOperation"}) {
        SCOPED_TRACE(linkName);
        // Each pass works on a fresh copy, as the first pass has already replaced the names it
        // searches for.
        std::string text = written;
        const std::string::size_type leaf = text.find("FixedValue");
        ASSERT_NE(leaf, std::string::npos) << text;
        text.replace(leaf, std::strlen("FixedValue"), linkName);
        // Neither link name contains the searched word, so this search passes over the name just
        // inserted and finds the next occurrence, which is taken as the end of the same leaf. Both
        // must change together, or the read could fail over names that don't match instead of over
        // the refused link.
        const std::string::size_type leafEnd = text.find("FixedValue", leaf);
        ASSERT_NE(leafEnd, std::string::npos) << text;
        text.replace(leafEnd, std::strlen("FixedValue"), linkName);

        // Created inside the loop, so the text searched below belongs to the current link name.
        kvdtest::TraceCapture capture(kvdtest::TraceController::console);
        OperandPtr read(new USP::CSumOperation());
        read->setOperandFactory(&factory);
        EXPECT_NE(usptest::readXmlenv(text, *read), SERI::kStreamGood) << text;
        EXPECT_NE(capture.text().find(std::string("A stored ") + linkName + " is refused"), std::string::npos)
            << capture.text();
        // The refusal must show in three ways: a stream state other than good, a traced message
        // naming the link, and a sum that is not valid after the failed read.
        EXPECT_FALSE(read->isValid());
    }
}

TEST(ControlLinkDeathTest, WritingALinkStops)
{
    OperandPtr link(new USP::CControlLink(usptest::makeParameter(kScaleY, 1.0f)));
    // EXPECT_EXIT runs the statement in a child process, so the test itself goes on after the
    // stop. It matches stderr alone, which is why the trace is directed there. The expected text
    // is a regular expression, so literal parentheses and dots are escaped.
    EXPECT_EXIT(usptest::traceOnStderr([&] { usptest::writeXmlenv(*link); }),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CControlLink::describe\\(\\)  base class does nothing");
    OperandPtr machine(new USP::CMachineControlLink(usptest::makeParameter(kScaleY, 1.0f)));
    EXPECT_EXIT(usptest::traceOnStderr([&] { usptest::writeXmlenv(*machine); }),
                ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "CMachineControlLink::describe\\(\\)   warum speichern - latebullshitevening\\.\\.\\.");
}

// Operand interface calls that a sum doesn't support stop the process with a text naming the call.
// Passing a null observer stops as well, but with the general assertion text.
TEST(OperandDeathTest, OperationsOnlySomeOperandsAnswerStopWithTheirText)
{
    struct Case {
        const char* text;
        std::function<void(USP::IOperand&)> call;
    };
    const Case cases[] = {
        {"IOperand::getElement\\(\\)  only valid for referencing operations!",
         [](USP::IOperand& o) { o.getElement(); }},
        {"IOperand::getElementPointer\\(\\)  override needed!", [](USP::IOperand& o) { o.getElementPointer(); }},
        {"IOperand::getParameter\\(\\)  base class does nothing", [](USP::IOperand& o) { o.getParameter(); }},
        {"IOperand::notify\\(\\)  base class does nothing", [](USP::IOperand& o) { o.notify(); }},
        {"IOperand::removeAllControlLinkObservers\\(\\)  base class does nothing",
         [](USP::IOperand& o) { o.removeAllControlLinkObservers(); }},
        {"IOperand::reset\\(\\)  base class does nothing", [](USP::IOperand& o) { o.reset(); }},
        {"IOperand::setParameter\\(\\)  override needed!", [](USP::IOperand& o) { o.setParameter(nullptr); }},
        {"IOperand::update\\(\\)  override needed!", [](USP::IOperand& o) { o.update(); }},
        {"IOperand::setElementPointer\\(\\)  override needed!",
         [](USP::IOperand& o) { o.setElementPointer(USP::CElementPointer()); }},
        {"Assertion failed", [](USP::IOperand& o) { o.addControlLinkObserver(nullptr); }},
        {"Assertion failed", [](USP::IOperand& o) { o.removeControlLinkObserver(nullptr); }},
    };
    // One sum serves all the rows: each call runs in a child process, so nothing it does reaches
    // this object.
    OperandPtr sum(new USP::CSumOperation());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EXIT(usptest::traceOnStderr([&] { c.call(*sum); }), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                    c.text);
    }
}

} // namespace
