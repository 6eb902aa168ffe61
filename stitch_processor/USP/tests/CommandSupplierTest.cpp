// The USP command supplier over generator doubles and the real processor: the conversions of
// commands, the choice of generator and the saved one, the notices relayed to the sewing
// controller, the tie-up and securing runs compiled from the stitch manager's patterns.
#include "stitch_processor/USP/commands/CDov2003CommandSupplier.h"

#include "framework/testsupport/TraceCapture.h"
#include "persistence/PCC/tests/PccTestSupport.h"
#include "platform/testsupport/WaitUntil.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/commands/ISwcRegularCommandGenerator.h"
#include "stitch_processor/USP/commands/ISwcRunCommandGenerator.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/EntryTestDoubles.h"
#include "stitch_processor/USP/tests/StitchManagerTestSupport.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using USP::CCommandList;
using USP::CDov2003CommandSupplier;
using USP::ElementPtr;
using USP::RcCommandPtr;
using USPI::DualLayeredCommandPtr;
using Calls = std::vector<std::string>;
namespace ParamId = USP::ParamId;

// The logs print this value as 10, so "10" at the start of an expected command text means a sew
// command.
constexpr std::int32_t kSupplierSew = USPI::IUspDualLayeredCommand::eSewDualLayered;
constexpr std::int32_t kSupplierMove = USPI::IUspDualLayeredCommand::eMoveDualLayered;

// Turns a command into the text that the expected logs compare. std::to_string writes six decimals
// and substr cuts to five characters without rounding, so 0.5 reads "0.500" while -0.25 reads
// "-0.25", the sign taking the place of a digit. Test values must differ within those characters
// to be told apart.
std::string describe(const RcCommandPtr& command)
{
    if (command.isNull()) {
        return "null";
    }
    return std::to_string(command->getMyType()) + " npx " + std::to_string(command->getMyNPX()).substr(0, 5) + " xd " +
           std::to_string(command->getMyXDist()).substr(0, 5) + " ffy " +
           std::to_string(command->getMyFFY()).substr(0, 5) + " ffx " +
           std::to_string(command->getMyFFX()).substr(0, 5) + " break " + std::to_string(command->getMyBreakAtEnd());
}

RcCommandPtr uspCommand(std::int32_t type, double npx, double xDist, double ffy, double ffx)
{
    // create fills the pointer passed as its first argument. ffx goes last, behind the two fixed
    // values, unlike in this helper's own parameter list.
    RcCommandPtr command;
    USP::CCommand::create(command, type, npx, xDist, ffy, -10.0, 10.0, ffx);
    return command;
}

// The generators note what the supplier asks of them; answers are set by the test.
class GeneratorLog {
public:
    void note(const std::string& call) { calls.push_back(call); }
    // Hands out what was noted and leaves the log empty, so an expectation covers just the calls
    // since the previous take. Tests also call it without using the result, to drop what their
    // setup caused.
    Calls take() { return std::exchange(calls, {}); }
    Calls calls;
};

class RegularGeneratorDouble : public USP::ISwcRegularCommandGenerator {
public:
    explicit RegularGeneratorDouble(GeneratorLog& log) : m_log(log) {}

    using USP::ISwcCommandGenerator::getNextCommand;
    // This overload notes the command it was asked about. The one without arguments returns the
    // same answer silently. The using-declaration above keeps base overloads of the name visible,
    // which these overrides would otherwise hide.
    RcCommandPtr getNextCommand(RcCommandPtr current) override
    {
        m_log.note("regular.getNextCommand " + describe(current));
        return next;
    }
    RcCommandPtr getNextCommand() override { return next; }
    std::int32_t getGeneratorKind() override { return 1; }
    // Notes the arguments, then appends the prepared updates to the caller's list without clearing
    // it. With no updates set the list stays as it came, which the test of the updated commands
    // uses for its first case.
    void getUpdatedCommands(CCommandList& out, bool skipTwo, RcCommandPtr command, std::int32_t parameterId) override
    {
        m_log.note("regular.getUpdatedCommands " + std::to_string(skipTwo) + " " + describe(command) + " " +
                   std::to_string(parameterId));
        for (const RcCommandPtr& updated : updates) {
            out.append(updated);
        }
    }
    // Leaves no note, so a test sees the relay by the returned 7 and expects an empty log.
    std::int32_t getNumberOfMoves() override { return 7; }
    // Drops the argument: the log shows that a rewind took place, not which value came with it.
    void rewind(std::int32_t) override { m_log.note("regular.rewind"); }
    void setPendingCommand(RcCommandPtr command) override
    {
        m_log.note("regular.setPendingCommand " + describe(command));
    }
    void addAccumulatedLength(float length) override
    {
        // Four characters are kept here, one fewer than for commands: 2.5 is noted as "2.50".
        m_log.note("regular.addAccumulatedLength " + std::to_string(length).substr(0, 4));
    }
    bool isRegularSewing() override { return regularSewing; }
    void startRegularSewing() override { m_log.note("regular.startRegularSewing"); }
    void startBackSteppingActive() override { m_log.note("regular.startBackSteppingActive"); }
    void startBackSteppingRestoring() override { m_log.note("regular.startBackSteppingRestoring"); }
    void clearHistory() override { m_log.note("regular.clearHistory"); }
    void restartAtPattern(std::int32_t pattern) override
    {
        m_log.note("regular.restartAtPattern " + std::to_string(pattern));
    }
    void prepareIfHistoryEmpty() override { m_log.note("regular.prepareIfHistoryEmpty"); }
    void prepareAtCurrentPosition() override { m_log.note("regular.prepareAtCurrentPosition"); }
    void setMaxHistorySize(std::int32_t size) override
    {
        m_log.note("regular.setMaxHistorySize " + std::to_string(size));
    }

    // Null until a test sets it, which stands for a generator that has no further command.
    RcCommandPtr next;
    std::vector<RcCommandPtr> updates;
    bool regularSewing = true;

private:
    GeneratorLog& m_log;
};

// One class serves as both the add-on and the tie-up generator. The name given at construction
// prefixes the notes, so the shared log tells the two apart and keeps the order of calls between
// them.
class RunGeneratorDouble : public USP::ISwcRunCommandGenerator {
public:
    RunGeneratorDouble(GeneratorLog& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    RcCommandPtr getNextCommand() override
    {
        m_log.note(m_name + ".getNextCommand");
        return RcCommandPtr();
    }
    void getUpdatedCommands(CCommandList&, bool, RcCommandPtr, std::int32_t) override {}
    // Answers from the run itself, so a test makes a tie-up possible by appending to run directly,
    // without a setCommands note in the log.
    bool hasCommands() override { return !run.empty(); }
    void rewind(std::int32_t) override { m_log.note(m_name + ".rewind"); }
    void setPendingCommand(RcCommandPtr command) override
    {
        m_log.note(m_name + ".setPendingCommand " + describe(command));
    }
    // Taking a new run also clears the active flag, so a caller must load the commands first and
    // activate afterwards. In the opposite order the generator would end up inactive.
    void setCommands(const CCommandList& commands) override
    {
        m_log.note(m_name + ".setCommands " + std::to_string(commands.size()));
        run = commands;
        active = false;
    }
    bool isActive() override { return active; }
    void setActive(bool on) override
    {
        m_log.note(m_name + ".setActive " + std::to_string(on));
        active = on;
    }
    float getCorrectionX() override { return correctionX; }
    float getCorrectionY() override { return correctionY; }

    CCommandList run;
    bool active = false;
    float correctionX = 0.0f;
    float correctionY = 0.0f;

private:
    GeneratorLog& m_log;
    std::string m_name;
};

// The user callback notes the five notices the supplier relays.
class SupplierUserCB : public entrytest::RecordingUserCB {
public:
    // The base class and this one get the same log, so the notices noted here stand in sequence
    // with whatever the base notes.
    explicit SupplierUserCB(entrytest::CallLog& log) : RecordingUserCB(log), m_log(log) {}

    void distributorEventA() override { m_log.note("user.distributorEventA"); }
    void distributorEventB() override { m_log.note("user.distributorEventB"); }
    void distributorEventC() override { m_log.note("user.distributorEventC"); }
    void requestParameterChange(std::int32_t id, bool value) override
    {
        m_log.note("user.requestParameterChange " + std::to_string(id) + " " + std::to_string(value));
    }
    // Needs a parameter that has a value, because the value is read straight away. The note holds
    // id and value: "401 1" is parameter 401 set to 1.
    void parameterChanged(PARI::ParameterConstPtr parameter) override
    {
        const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        m_log.note("user.parameterChanged " + std::to_string(parameter->getId()) + " " +
                   std::to_string(value->getLong()));
    }

private:
    entrytest::CallLog& m_log;
};

// A single-segment pattern of `actions` actions at X 0.5 each, Y the index.
ElementPtr utilityPattern(std::int32_t actions)
{
    // The number of actions decides how many commands the pattern compiles to, which is one fewer:
    // 3 actions (Y 0, 1, 2) give 2 commands, and a single action gives none. The tests recognise
    // the chosen pattern by that count.
    usptest::SegmentLists segment;
    for (std::int32_t index = 0; index < actions; ++index) {
        segment.x.push_back(0.5f);
        segment.y.push_back(static_cast<float>(index));
    }
    return usptest::makeTree({usptest::PatternLists{{segment}}});
}

// Builds a sew command. The break value is set afterwards because create does not take it.
DualLayeredCommandPtr dual(double needleX, double relativeX, double ffy, double ffx, std::int32_t breakAtEnd = 0)
{
    DualLayeredCommandPtr command = USP::CUspDualLayeredCommand::create(kSupplierSew, needleX, relativeX, ffy, ffx);
    command->setBreakAtEnd(breakAtEnd);
    return command;
}

// Gives each test a supplier singleton wired to the recording doubles. Two logs are kept apart:
// log for what reaches the generators and userLog for what reaches the user callback.
class CommandSupplier : public testing::Test {
protected:
    CommandSupplier()
    {
        // The user callback goes in first, because setting up the supplier already publishes
        // parameter 401 with value 0 and that notice would be lost without a receiver. The
        // generators are attached before getInstance so that the new supplier finds them.
        holder.setItsIUniversalSewingProcessorUserCB(&user);
        CDov2003CommandSupplier::attachGenerators(&regular, &addOn, &tieUp);
        supplier = CDov2003CommandSupplier::getInstance(&holder);
        stitchManager = USP::CDov2003StitchManager::getInstance(&holder);
    }
    ~CommandSupplier() override
    {
        // The supplier goes first, while the doubles still exist, since its destruction resets
        // their callback pointer. Detaching the generators afterwards keeps the next test from
        // finding pointers to destroyed doubles; the test without generators depends on this. The
        // manager instances are dropped so that no combination or pattern carries over.
        CDov2003CommandSupplier::destroyInstance();
        CDov2003CommandSupplier::attachGenerators(nullptr, nullptr, nullptr);
        USP::CDov2003StitchManager::destroyInstance();
        USP::CUspManager::destroyInstance();
    }

    // The cast is unchecked and relies on the manager's processor being a CProcessor. It is needed
    // to reach setCombination and the machine's control inputs.
    USP::CProcessor* processor() { return static_cast<USP::CProcessor*>(USP::CUspManager::instance()->getProcessor()); }

    // The processor sews a combination whose root holds control inputs of these ids and values.
    void sewWithInputs(const std::vector<std::pair<std::uint16_t, std::int32_t>>& inputs)
    {
        // A new tree for each call, so the inputs of an earlier case do not remain on the root.
        const ElementPtr tree = utilityPattern(3);
        for (const auto& [id, value] : inputs) {
            tree->addControlInput(id, USP::OperandPtr(new USP::CControlLink(usptest::makeParameter(id, value))));
        }
        // A fatal failure here leaves this helper but not the calling test, which would run on
        // with the previous combination.
        ASSERT_TRUE(processor()->setCombination(tree));
    }

    // Declaration order matters from here on: the doubles hold references to the logs, so the logs
    // must be constructed before them and are destroyed after them.
    entrytest::CallLog userLog;
    SupplierUserCB user{userLog};
    USP::CUniversalSewingProcessorCB holder;
    GeneratorLog log;
    RegularGeneratorDouble regular{log};
    RunGeneratorDouble addOn{log, "addOn"};
    RunGeneratorDouble tieUp{log, "tieUp"};
    // The two instances belong to their classes and are released through destroyInstance. These
    // pointers are for access and must not be deleted.
    CDov2003CommandSupplier* supplier = nullptr;
    USP::CDov2003StitchManager* stitchManager = nullptr;
};

TEST_F(CommandSupplier, TakesTheGeneratorsAsTheirCallbackWithTheRegularOneCurrent)
{
    EXPECT_EQ(supplier->getCurrentGenerator(), &regular);
    EXPECT_EQ(supplier->getSavedGenerator(), nullptr);
    // The doubles have two different types, so the casts give the braced list the one element type
    // that the loop needs.
    for (USP::ISwcCommandGenerator* generator :
         {static_cast<USP::ISwcCommandGenerator*>(&regular), static_cast<USP::ISwcCommandGenerator*>(&addOn),
          static_cast<USP::ISwcCommandGenerator*>(&tieUp)}) {
        EXPECT_EQ(generator->getCoordDistributorCB(), supplier);
    }
    EXPECT_EQ(userLog.take(), (Calls{"user.parameterChanged 401 0"}))
        << "switching to the regular generator ends any securing at the thread cutter";
    // The fixture's destructor calls this a second time, so destroyInstance has to accept that no
    // instance exists.
    CDov2003CommandSupplier::destroyInstance();
    EXPECT_EQ(regular.getCoordDistributorCB(), nullptr) << "generators outlive the supplier";
}

TEST_F(CommandSupplier, NextCommandConvertsTheCurrentOneForTheCurrentGeneratorAndItsAnswerBack)
{
    EXPECT_TRUE(supplier->getNextUspDualLayeredCommand(DualLayeredCommandPtr()).isNull());
    EXPECT_TRUE(log.take().empty()) << "a null current command asks no generator";

    // The answer differs from the question in type and in each number, so a supplier that handed
    // the current command back, or swapped two fields, would fail below.
    regular.next = uspCommand(kSupplierMove, 1.25, 0.5, 2.0, -0.75);
    regular.next->setMyBreakAtEnd(3);
    const DualLayeredCommandPtr next = supplier->getNextUspDualLayeredCommand(dual(0.5, -0.25, 1.5, 0.25, 2));
    EXPECT_EQ(log.take(), (Calls{"regular.getNextCommand 10 npx 0.500 xd -0.25 ffy 1.500 ffx 0.250 break 2"}));
    ASSERT_FALSE(next.isNull());
    EXPECT_EQ(next->getCommandType(), kSupplierMove);
    EXPECT_EQ(next->getNeedleX(), 1.25);
    EXPECT_EQ(next->getRelativeNeedleX(), 0.5);
    EXPECT_EQ(next->getFabricFeedY(), 2.0);
    EXPECT_EQ(next->getFabricFeedX(), -0.75);
    EXPECT_EQ(next->getBreakAtEnd(), 3);

    // A null answer from the generator must come back as a null command and not as a converted
    // empty one.
    regular.next = RcCommandPtr();
    EXPECT_TRUE(supplier->getNextUspDualLayeredCommand(dual(0.0, 0.0, 1.0, 0.0)).isNull());
}

// A plain TEST without the fixture, so no generators are attached and the test has to destroy the
// instances itself. Without a current generator the supplier returns null or false instead of
// failing.
TEST(CDov2003CommandSupplier, WithoutGeneratorsHandsOutNothingAndWarns)
{
    USP::CUniversalSewingProcessorCB holder;
    CDov2003CommandSupplier* supplier = CDov2003CommandSupplier::getInstance(&holder);
    // The capture must exist before the call, as the warning is written during it.
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    EXPECT_TRUE(supplier->getNextUspDualLayeredCommand(dual(0.0, 0.0, 1.0, 0.0)).isNull());
    EXPECT_NE(trace.text().find("USP/Warning/Master> CDov2003CommandSupplier::getNextUspDualLayeredCommand()   "
                                "itsISwcCommandGenerator = 0"),
              std::string::npos)
        << trace.text();
    EXPECT_FALSE(supplier->setPendingCommand(dual(0.0, 0.0, 1.0, 0.0)));
    EXPECT_FALSE(supplier->restoreSavedGenerator());
    CDov2003CommandSupplier::destroyInstance();
    USP::CDov2003StitchManager::destroyInstance();
}

// The first two columns and ffx go in, the rest is expected back. Types other than the
// dual-layered move become sew, so eMove turns into a sew command too. Breaks 1, 2 and 3 pass,
// while 4 and -1 become 0. A feed of 1500 becomes 0 and is traced, while -2.0 stays.
TEST(CDov2003CommandSupplier, ConversionsKeepOnlyTheMoveTypeAndTheKnownBreakValues)
{
    struct Case {
        std::int32_t type, breakAtEnd;
        double ffx;
        std::int32_t dualType, dualBreak;
        double dualFfx;
    };
    const Case cases[] = {
        {USP::eMove, 1, 0.5, kSupplierSew, 1, 0.5},     {USP::eSewOrigin, 2, 0.5, kSupplierSew, 2, 0.5},
        {kSupplierMove, 3, 0.5, kSupplierMove, 3, 0.5}, {kSupplierSew, 4, 0.5, kSupplierSew, 0, 0.5},
        {USP::eSew, 0, 1500.0, kSupplierSew, 0, 0.0},   {kSupplierMove, -1, -2.0, kSupplierMove, 0, -2.0}};
    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " break " << c.breakAtEnd << " ffx " << c.ffx);
        const RcCommandPtr usp = uspCommand(c.type, 1.0, 0.5, 2.0, 0.0);
        // The constructor would replace a feed beyond 1000 by 0; the setter takes it.
        usp->setMyFFX(c.ffx);
        usp->setMyBreakAtEnd(c.breakAtEnd);
        usp->setMyIsTemporaryBreakAtEnd(true);
        const DualLayeredCommandPtr made = CDov2003CommandSupplier::makeDualLayeredCommand(usp);
        EXPECT_EQ(made->getCommandType(), c.dualType);
        EXPECT_EQ(made->getBreakAtEnd(), c.dualBreak);
        EXPECT_EQ(made->getFabricFeedX(), c.dualFfx);
        EXPECT_TRUE(made->isBreakAtEndPending());

        // Offers the raw break value again, so that the 0 expected on the way back for 4 and -1 is
        // not merely left over from the first conversion.
        made->setBreakAtEnd(c.breakAtEnd);
        const RcCommandPtr back = CDov2003CommandSupplier::makeUspCommand(made);
        EXPECT_EQ(back->getMyType(), c.dualType);
        EXPECT_EQ(back->getMyBreakAtEnd(), c.dualBreak);
        // The bounds do not survive the round trip: makeUspCommand sets -4.5 and 4.5 whatever the
        // first command was created with. A dual-layered command is not asked for bounds here.
        EXPECT_EQ(back->getMyLowerBoundX(), -4.5);
        EXPECT_EQ(back->getMyUpperBoundX(), 4.5);
        EXPECT_TRUE(back->getMyIsTemporaryBreakAtEnd());
    }
    EXPECT_NE(trace.text().find("aTheUspCommand->getMyFFX() = 1500"), std::string::npos) << trace.text();
    EXPECT_TRUE(CDov2003CommandSupplier::makeDualLayeredCommand(RcCommandPtr()).isNull());
    EXPECT_TRUE(CDov2003CommandSupplier::makeUspCommand(DualLayeredCommandPtr()).isNull());
}

TEST_F(CommandSupplier, NoticesOfTheGeneratorsReachTheSewingControllerInOrder)
{
    // Drops the notice about parameter 401 that the fixture's setup caused.
    userLog.take();
    // The calls come from different generators and from the supplier itself, although the regular
    // one is current: a generator need not be current for its notices to pass. The event letters
    // do not follow the call order; started back-stepping is B, regular sewing C and a finished
    // tie-up A.
    regular.notifyBackSteppingStarted();
    addOn.notifyRegularSewingStarted();
    supplier->notifyTieUpFinished();
    tieUp.requestBoolParameter(ParamId::SEW_BACK_STEPPING, true);
    regular.publishParameter(usptest::makeParameter(ParamId::SEW_BACK_STEPPING_MODE, std::int32_t{2}));
    EXPECT_EQ(userLog.take(), (Calls{"user.distributorEventB", "user.distributorEventC", "user.distributorEventA",
                                     "user.requestParameterChange 319 1", "user.parameterChanged 347 2"}));

    // The generators still reach the supplier after this. What is missing is the receiver behind
    // the holder, so the notices must end quietly in the supplier.
    holder.clearItsIUniversalSewingProcessorUserCB(&user);
    regular.notifyBackSteppingStarted();
    supplier->publishParameter(usptest::makeParameter(ParamId::SEW_BACK_STEPPING_MODE, std::int32_t{0}));
    EXPECT_TRUE(userLog.take().empty()) << "nothing goes out without a user callback";
}

// Follows one tie-up through its life: refused without commands, started, asked for its
// correction, interrupted by regular sewing, restored and finally dropped. The steps build on each
// other, as each one relies on the current and saved generator left by the one before.
TEST_F(CommandSupplier, TieUpRunsOnlyWithCommandsAndRegularSewingCanBeRestoredAfterIt)
{
    supplier->startTieUp(0, dual(1.0, 0.0, 2.0, 0.0));
    EXPECT_EQ(supplier->getCurrentGenerator(), &regular) << "no tie-up commands: no run";

    // The run is filled directly, which makes hasCommands true and leaves the double inactive, as
    // a start requires.
    tieUp.run.append(uspCommand(kSupplierSew, 0.0, 0.5, 1.0, 0.0));
    log.take();
    // The break value 3 passed here must not reach the generator: the pending command arrives with
    // break 0 while its needle and feed values are unchanged.
    supplier->startTieUp(0, dual(1.0, 0.25, 2.0, 0.5, 3));
    EXPECT_EQ(supplier->getCurrentGenerator(), &tieUp);
    EXPECT_EQ(log.take(), (Calls{"tieUp.rewind", "tieUp.setActive 1",
                                 "tieUp.setPendingCommand 10 npx 1.000 xd 0.250 ffy 2.000 ffx 0.500 break 0"}))
        << "the pending command is a plain sew command";
    supplier->startTieUp(0, dual(1.0, 0.0, 2.0, 0.0));
    EXPECT_TRUE(log.take().empty()) << "an active run is not started again";

    // Start values other than 0 show that the correction replaces the variables: adding would give
    // 1.25 and 0.5. Both corrections are exact as float, so comparing with doubles is exact too.
    double x = 1.0;
    double y = 1.0;
    tieUp.correctionX = 0.25f;
    tieUp.correctionY = -0.5f;
    EXPECT_TRUE(supplier->takeTieUpCorrection(x, y));
    EXPECT_EQ(x, 0.25);
    EXPECT_EQ(y, -0.5);
    // Taking the correction also ends the run, yet the tie-up generator stays current until the
    // switch below. A caller has to make that switch itself.
    EXPECT_EQ(log.take(), (Calls{"tieUp.rewind", "tieUp.setActive 0"}));

    userLog.take();
    // With true the interrupted generator is kept as the saved one. With false, further down, the
    // saved one is dropped and parameter 401 is published as 0.
    supplier->switchToRegularGenerator(true);
    EXPECT_EQ(supplier->getCurrentGenerator(), &regular);
    EXPECT_EQ(supplier->getSavedGenerator(), &tieUp);
    EXPECT_TRUE(userLog.take().empty()) << "keeping the interrupted generator publishes nothing";
    EXPECT_FALSE(supplier->takeTieUpCorrection(x, y)) << "only while the tie-up generator is current";

    // The result does not tell whether a generator was restored: it is false here, where the
    // tie-up generator returns, and false again below, where nothing is saved. The current
    // generator has to be checked instead.
    EXPECT_FALSE(supplier->restoreSavedGenerator()) << "it answers the null pending command's refusal";
    EXPECT_EQ(supplier->getCurrentGenerator(), &tieUp);
    EXPECT_FALSE(supplier->restoreSavedGenerator());

    supplier->switchToRegularGenerator(false);
    EXPECT_EQ(supplier->getSavedGenerator(), nullptr);
    EXPECT_EQ(userLog.take(), (Calls{"user.parameterChanged 401 0"}));
    EXPECT_FALSE(supplier->restoreSavedGenerator()) << "nothing saved";
    EXPECT_EQ(supplier->getCurrentGenerator(), &regular);
}

// The outputs go in holding commands with feeds 9 and 8, and the generator's commands carry 1, 2
// in order. One update therefore gives 1 and 8: the first replaces current and the missing second
// leaves next as it was. A caller must preset both outputs or be ready for the old values.
TEST_F(CommandSupplier, UpdatedCommandsFillOnlyTheOutputsTheGeneratorGivesCommandsFor)
{
    const DualLayeredCommandPtr keptCurrent = dual(9.0, 0.0, 9.0, 0.0);
    const DualLayeredCommandPtr keptNext = dual(8.0, 0.0, 8.0, 0.0);
    struct Case {
        std::size_t updates;
        double currentFfy, nextFfy;
    };
    const Case cases[] = {{0, 9.0, 8.0}, {1, 1.0, 8.0}, {2, 1.0, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.updates);
        regular.updates.clear();
        for (std::size_t index = 0; index < c.updates; ++index) {
            regular.updates.push_back(uspCommand(kSupplierSew, 0.0, 0.0, static_cast<double>(index + 1), 0.0));
        }
        // Fresh copies of the pointers, so an output replaced in one case starts again with the
        // kept command in the next.
        DualLayeredCommandPtr current = keptCurrent;
        DualLayeredCommandPtr next = keptNext;
        log.take();
        supplier->getUpdatedCommands(current, next, true, dual(0.5, 0.5, 3.0, 0.0), 42);
        EXPECT_EQ(log.take(),
                  (Calls{"regular.getUpdatedCommands 1 10 npx 0.500 xd 0.500 ffy 3.000 ffx 0.000 break 0 42"}));
        EXPECT_EQ(current->getFabricFeedY(), c.currentFfy);
        EXPECT_EQ(next->getFabricFeedY(), c.nextFfy);
    }
}

// The rows share one supplier and run in order. The row that loads a combination changes the start
// pattern in the stitch manager from -1 to 2, so the row expecting -1 must stay ahead of it. A
// negative pattern such as -5 stands for that start pattern, while 2 is passed on as given.
TEST_F(CommandSupplier, RegularGeneratorOperationsAreRelayed)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table must not capture; they get the
        // supplier as their argument.
        void (*act)(CDov2003CommandSupplier&);
        Calls calls;
    };
    const Case cases[] = {
        {"prepare if empty",
         [](CDov2003CommandSupplier& s) { s.prepareIfHistoryEmpty(); },
         {"regular.prepareIfHistoryEmpty"}},
        {"clear history", [](CDov2003CommandSupplier& s) { s.clearHistory(); }, {"regular.clearHistory"}},
        {"prepare here",
         [](CDov2003CommandSupplier& s) { EXPECT_TRUE(s.prepareAtCurrentPosition()); },
         {"regular.prepareAtCurrentPosition"}},
        {"history size", [](CDov2003CommandSupplier& s) { s.setMaxHistorySize(12); }, {"regular.setMaxHistorySize 12"}},
        {"moves", [](CDov2003CommandSupplier& s) { EXPECT_EQ(s.getNumberOfMoves(), 7); }, {}},
        {"length",
         [](CDov2003CommandSupplier& s) { s.addAccumulatedLength(2.5f); },
         {"regular.addAccumulatedLength 2.50"}},
        {"restart from a pattern",
         [](CDov2003CommandSupplier& s) { s.restartSewing(2, true); },
         {"regular.restartAtPattern 2"}},
        {"restart from the start pattern",
         [](CDov2003CommandSupplier& s) { s.restartSewing(-5, true); },
         {"regular.restartAtPattern -1"}},
        {"restart from the start pattern last loaded",
         [](CDov2003CommandSupplier& s) {
             USP::CDov2003StitchManager::existingInstance()->loadNewCombination(USP::ElementPtr(), nullptr, 2);
             s.restartSewing(-5, true);
         },
         {"regular.restartAtPattern 2"}},
        {"restart without preparing",
         [](CDov2003CommandSupplier& s) { s.restartSewing(3, false); },
         {"regular.rewind"}},
        {"reserve", [](CDov2003CommandSupplier& s) { s.reserveCommands(1, 2); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.take();
        c.act(*supplier);
        EXPECT_EQ(log.take(), c.calls);
    }
    // The answer is the reverse of the generator's own: true means that regular sewing is not
    // under way.
    regular.regularSewing = true;
    EXPECT_FALSE(supplier->notifyIfNotRegularSewing());
    regular.regularSewing = false;
    EXPECT_TRUE(supplier->notifyIfNotRegularSewing());
}

// Three states are distinguished, not two: a missing value starts regular sewing, whereas false
// means that back-stepping is being restored.
TEST_F(CommandSupplier, BackSteppingFollowsTheParameterValue)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::int32_t>> inputs;
        const char* call;
    };
    const Case cases[] = {{"no value", {}, "regular.startRegularSewing"},
                          {"true", {{ParamId::SEW_BACK_STEPPING, 1}}, "regular.startBackSteppingActive"},
                          {"false", {{ParamId::SEW_BACK_STEPPING, 0}}, "regular.startBackSteppingRestoring"}};
    // The machine's own input has a value; the cases give theirs on the combination.
    processor()
        ->findMachineControlInput(ParamId::SEW_BACK_STEPPING)
        ->getParameter()
        ->setDefaultValue(PARI::VariantPtr());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The combination is set before the log is emptied, so that the expectation sees just the
        // call made by setBackStepping.
        sewWithInputs(c.inputs);
        log.take();
        supplier->setBackStepping(ParamId::SEW_BACK_STEPPING);
        EXPECT_EQ(log.take(), (Calls{c.call}));
    }
}

TEST_F(CommandSupplier, TieUpTypeChoosesTheUtilityPatternCompiledForTheTieUpGenerator)
{
    using Manager = USP::CDov2003StitchManager;
    // Each pattern has its own length, so the command count identifies it: 3, 4, 5 and 6 actions
    // compile to 2, 3, 4 and 5 commands.
    stitchManager->setUtilityPattern(Manager::kTieUpStitchesRegular, utilityPattern(3));
    stitchManager->setUtilityPattern(Manager::kTieUpStitchesStepStitch, utilityPattern(4));
    stitchManager->setUtilityPattern(Manager::kTieUpStitchesDecorativeStitch, utilityPattern(5));
    stitchManager->setUtilityPattern(Manager::kTieUpStitchesButtonhole, utilityPattern(6));
    struct Case {
        const char* what;
        PARI::ParameterConstPtr type;
        Calls calls;
    };
    // A parameter without a value and one holding 0 differ: the first loads the regular pattern,
    // the second hands over an empty list, after which hasCommands is false and no tie-up can
    // start. The unknown value 5 makes no call, so an earlier run stays loaded.
    const Case cases[] = {
        {"no value: regular", PARI::ParameterConstPtr(new PARI::CParameter(381)), {"tieUp.setCommands 2"}},
        {"none", usptest::makeParameter(381, std::int32_t{0}), {"tieUp.setCommands 0"}},
        {"step stitch", usptest::makeParameter(381, std::int32_t{2}), {"tieUp.setCommands 3"}},
        {"decorative", usptest::makeParameter(381, std::int32_t{3}), {"tieUp.setCommands 4"}},
        {"buttonhole", usptest::makeParameter(381, std::int32_t{4}), {"tieUp.setCommands 5"}},
        {"unknown: nothing", usptest::makeParameter(381, std::int32_t{5}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.take();
        supplier->setTieUpStitchesType(c.type);
        EXPECT_EQ(log.take(), c.calls);
    }
}

TEST_F(CommandSupplier, SecuringRunsCompileTheStyleChosenByTheModeAndStartTheAddOnGenerator)
{
    using Manager = USP::CDov2003StitchManager;
    struct Case {
        const char* what;
        bool onDemand;
        std::vector<std::pair<std::uint16_t, std::int32_t>> inputs;
        std::size_t commands;
        std::int32_t lastBreak;
        Calls published;
    };
    // In-line style: 2 commands a repeat; on-position style: 3 a repeat. Both segments carry a
    // repeat count, which the amount replaces when it has a value.
    const Case cases[] = {
        {"on demand without values: on position, as loaded", true, {}, 3, 0, {}},
        {"on demand, in line, amount 4, the current break",
         true,
         {{ParamId::SEW_SECURING_STITCH_MODE_ON_DEMAND, 1}, {ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT_ON_DEMAND, 4}},
         8,
         2,
         {}},
        {"on demand, on position, amount 2",
         true,
         {{ParamId::SEW_SECURING_STITCH_MODE_ON_DEMAND, 2},
          {ParamId::SEW_SECURING_STITCH_ON_POSITION_AMOUNT_ON_DEMAND, 2}},
         6,
         2,
         {}},
        {"thread cutter, in line, amount 3: no break taken",
         false,
         {{ParamId::SEW_SECURING_STITCH_MODE_ON_TC, 1}, {ParamId::SEW_SECURING_STITCH_IN_LINE_AMOUNT_ON_TC, 3}},
         6,
         0,
         {"user.parameterChanged 401 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so a repeat count changed in one case cannot affect the next.
        const ElementPtr inLine = utilityPattern(3);
        const ElementPtr onPosition = utilityPattern(4);
        for (const ElementPtr& pattern : {inLine, onPosition}) {
            usptest::setProperty(*usptest::elementAt(pattern, 0, 0), ParamId::SEW_SEGMENT_REPEAT_COUNT,
                                 std::int32_t{1});
        }
        stitchManager->setUtilityPattern(Manager::kSecuringInLineStyle, inLine);
        stitchManager->setUtilityPattern(Manager::kSecuringOnPositionStyle, onPosition);
        sewWithInputs(c.inputs);
        // The previous case left the add-on generator current and active. Returning to the regular
        // one publishes parameter 401 again, so the logs are emptied after this reset and not
        // before it.
        supplier->switchToRegularGenerator(false);
        addOn.active = false;
        userLog.take();
        log.take();

        // The two commands differ in needle position so that the checks can tell them apart: the
        // run starts at 1.5 from current, while -1.0 can come from second alone.
        const DualLayeredCommandPtr current = dual(1.5, 0.0, 2.0, 0.0, 2);
        const DualLayeredCommandPtr second = dual(-1.0, 0.5, 3.0, 0.0);
        if (c.onDemand) {
            supplier->insertSecuringStitchesOnDemand(current, second);
        } else {
            supplier->insertSecuringStitchesOnThreadCutter(current);
        }
        // The pending command is the one to sew after the run: the second command on demand, but
        // the current one at the thread cutter, where no second is passed. Its break is 0 in both
        // cases, also where current came with 2.
        const std::string pending = c.onDemand
                                        ? "addOn.setPendingCommand 10 npx -1.00 xd 0.500 ffy 3.000 ffx 0.000 break 0"
                                        : "addOn.setPendingCommand 10 npx 1.500 xd 0.000 ffy 2.000 ffx 0.000 break 0";
        // The order is part of the contract: commands first, then rewind and activation, since
        // loading clears the active flag. The pending command comes last.
        EXPECT_EQ(log.take(), (Calls{"addOn.setCommands " + std::to_string(c.commands), "addOn.rewind",
                                     "addOn.setActive 1", pending}));
        EXPECT_EQ(supplier->getCurrentGenerator(), &addOn);
        ASSERT_EQ(addOn.run.size(), c.commands);
        EXPECT_EQ(addOn.run.front()->getMyNPX(), 1.5) << "the run starts at the needle";
        EXPECT_EQ(addOn.run.front()->getMyXDist(), 1.5);
        EXPECT_EQ(addOn.run.back()->getMyBreakAtEnd(), c.lastBreak);
        EXPECT_EQ(userLog.take(), c.published);
    }
}

TEST_F(CommandSupplier, EndingASecuringRunStopsOnlyARunUnderWayAndLeavesTheCurrentGenerator)
{
    addOn.active = false;
    log.take();
    supplier->endSecuringRun();
    EXPECT_EQ(log.take(), Calls{}) << "no run under way";

    // Set on the double directly to stand for a run under way, without going through the
    // supplier's start.
    addOn.active = true;
    supplier->switchToAddOnGenerator();
    log.take();
    supplier->endSecuringRun();
    EXPECT_EQ(log.take(), (Calls{"addOn.rewind", "addOn.setActive 0"}));
    // The caller returns to the regular generator; the next request then starts a run again.
    EXPECT_EQ(supplier->getCurrentGenerator(), &addOn);
    // The first call left the generator inactive, so ending the run again reaches it with nothing,
    // although it is still current.
    supplier->endSecuringRun();
    EXPECT_EQ(log.take(), Calls{});
}

// Three ways to end up without commands: no pattern is loaded, mode 3 selects neither style
// although the on-position one is loaded, or the pattern has a single action and compiles to 0
// commands. In each, the error is traced before anything changes: no generator is touched, 401 is
// not published as 1 and regular sewing stays current.
TEST_F(CommandSupplier, SecuringWithoutAStylePatternStartsNoRun)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint16_t, std::int32_t>> inputs;
        ElementPtr onPosition;
    };
    const Case cases[] = {
        {"style not loaded", {}, ElementPtr()},
        {"a mode without style", {{ParamId::SEW_SECURING_STITCH_MODE_ON_TC, 3}}, utilityPattern(4)},
        {"a style that compiles to nothing", {}, utilityPattern(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stitchManager->setUtilityPattern(USP::CDov2003StitchManager::kSecuringOnPositionStyle, c.onPosition);
        sewWithInputs(c.inputs);
        log.take();
        userLog.take();
        kvdtest::TraceCapture trace(kvdtest::TraceController::console);
        supplier->insertSecuringStitchesOnThreadCutter(dual(1.0, 0.0, 1.0, 0.0));
        EXPECT_TRUE(log.take().empty());
        EXPECT_TRUE(userLog.take().empty());
        EXPECT_EQ(supplier->getCurrentGenerator(), &regular);
        EXPECT_NE(
            trace.text().find("USP/Error/Master> CDov2003CommandSupplier::insertSecuringStitchesOnThreadCutter()"),
            std::string::npos)
            << trace.text();
    }
}

// The storage-device manager answers on its own thread: what the supplier is handed there stays
// recorded and each answer signals its flag; an error is only traced.
TEST_F(CommandSupplier, StorageDeviceAnswersFromAnotherThreadAreRecordedAndSignalled)
{
    const auto bound = static_cast<std::int32_t>(kvdtest::kWaitBound.count());
    EXPECT_FALSE(supplier->waitForDeviceAnswer(0)) << "nothing answered yet";
    PCC::CatalogFolderPtr folder = pcctest::makeRoot("Utility");
    SDDI::DeviceCatalogReaderPtr reader(new stmtest::TreeReader());
    // The raw addresses are taken now because the pointers are moved into the thread below and are
    // empty here afterwards. They serve for comparing identity.
    const PCC::CCatalogFolder* const folderSeen = folder.get();
    const SDDI::CDeviceCatalogReader* const readerSeen = reader.get();

    // The device thread hands over its last counts: the records must keep the objects.
    std::thread device([&supplier = supplier, folder = std::move(folder), reader = std::move(reader)]() mutable {
        supplier->deviceNotificationReceiveDevice(nullptr);
        supplier->logicDeviceReceiveFolder(folder);
        folder = PCC::CatalogFolderPtr();
        supplier->logicDeviceReceiveReader(reader);
        reader = SDDI::DeviceCatalogReaderPtr();
    });
    // The first answer is enough to end this wait, so the folder and reader may still be on their
    // way. The records are read after the join, when the thread's writes are complete and visible
    // here.
    EXPECT_TRUE(supplier->waitForDeviceAnswer(bound));
    device.join();
    // The result is left unchecked because it depends on how far the thread had got when the first
    // wait returned. The call clears a signal that may remain, which would otherwise make the last
    // wait of this test succeed.
    supplier->waitForDeviceAnswer(0); // the flag resets itself: the later answers leave one signal
    EXPECT_EQ(supplier->getReceivedDevice(), nullptr);
    EXPECT_EQ(supplier->getReceivedFolder().get(), folderSeen);
    EXPECT_EQ(supplier->getReceivedFolder()->getNodeName(), "Utility");
    EXPECT_EQ(supplier->getReceivedReader().get(), readerSeen);

    kvdtest::TraceCapture trace(kvdtest::TraceController::console);
    std::thread failing([&supplier = supplier] {
        supplier->logicDeviceError();
        supplier->logicDeviceSuccess();
        supplier->logicDeviceReceiveEntryName("ignored");
    });
    // Joined before the trace is read, so a missing text cannot be a matter of timing, and the
    // wait of 0 below is enough to show that no signal came.
    failing.join();
    EXPECT_NE(trace.text().find("USP/Error/Default> catalog operation failed"), std::string::npos) << trace.text();
    EXPECT_FALSE(supplier->waitForDeviceAnswer(0)) << "errors and other notices signal nothing";
    EXPECT_EQ(supplier->getReceivedFolder().get(), folderSeen) << "and change no record";
}

} // namespace
