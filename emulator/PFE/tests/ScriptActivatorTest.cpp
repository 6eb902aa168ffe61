// Script activations: a script runs on each change of the watched input into the configured
// value, seen by a poll every 200 ms of machine time; the value present at the start, a value that
// stays and a change shorter than a poll run nothing; an input that is not registered is traced.
#include "emulator/PFE/CScriptActivator.h"

#include "commands/CMDI/tests/CmdFlowTestSupport.h"
#include "persistence/testsupport/MachineFilesRoot.h"
#include "framework/testsupport/TraceCapture.h"
#include "io/IOPI/points/IDigitalInput.h"
#include "io/IOPMgr/CIOPointMGR.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

namespace {

using cmdflowtest::CCmdTestRun;
using PFE::CScriptActivator;

class Switch : public IOPI::IDigitalInput {
public:
    bool close() override { return true; }
    bool open() override
    {
        ++opens;
        return true;
    }
    bool check() override { return true; }
    std::uint32_t getRangeMax() override { return 1; }
    std::uint32_t getRangeMin() override { return 0; }
    bool read(std::int32_t& value) override
    {
        value = level.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }

    std::atomic<std::int32_t> level{0};
    std::atomic<int> opens{0};
};

class ScriptActivation : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        cmdflowtest::registerFlowCommands();
        CCmdTestRun::clearLog();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR);
        IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_Switch", &input);
        files.put("V/activate.xml", "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" +
                                        cmdflowtest::testRun("Element", "ran", "o") +
                                        "</Commands></CCmdComposite></root>");
        thread = makeThread();
    }
    void TearDown() override
    {
        if (activation != nullptr) {
            ASSERT_TRUE(runOn(thread, [this] { delete activation; }));
            drain(thread);
        }
        IOPI::IIOPointMGR::deleteInstance();
        Framework::TearDown();
    }

    void makeActivation(const std::string& pointId)
    {
        ASSERT_TRUE(runOn(thread, [&] {
            activation = new CScriptActivator::CScriptActivation;
            activation->configure(pointId, 1, "activate.xml");
        }));
    }
    // Lets one poll period of machine time pass and everything it started run out.
    void poll()
    {
        tick(CScriptActivator::CScriptActivation::kPollPeriodMs / 10);
        drain(thread, 8);
    }

    fsatest::MachineFilesRoot files{"kvd-pfe"};
    Switch input;
    FwThread* thread = nullptr;
    CScriptActivator::CScriptActivation* activation = nullptr;
};

TEST_F(ScriptActivation, RunsTheScriptOnEachChangeIntoTheValue)
{
    input.level = 1; // present at the start: runs nothing
    makeActivation("IO_Switch");
    activation->start();
    drain(thread);
    EXPECT_EQ(input.opens.load(), 1);
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 0);

    input.level = 0;
    poll();
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 1);
    poll();
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 1) << "the value stays: nothing more";

    input.level = 0;
    poll();
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 2);

    // Between two polls: not seen.
    input.level = 0;
    tick(5);
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 2);

    // Stopped, nothing is watched; started again, the present value is taken as it stands.
    activation->stop();
    drain(thread);
    input.level = 0;
    poll();
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 2);
    activation->start();
    drain(thread);
    input.level = 0;
    poll();
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 3);
    EXPECT_EQ(input.opens.load(), 1) << "the input and the script are found once";
}

TEST_F(ScriptActivation, AnInputThatIsNotRegisteredIsTracedAndNothingRuns)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    makeActivation("IO_Missing");
    activation->start();
    drain(thread);
    input.level = 1;
    poll();
    EXPECT_EQ(CCmdTestRun::count("ran"), 0);
    EXPECT_NE(capture.text().find("PFE/Warning/Default> pointId 'IO_Missing' could not be resolved as IDigitalInput!"),
              std::string::npos)
        << capture.text();
}

TEST_F(ScriptActivation, AScriptThatDoesNotLoadIsTraced)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    ASSERT_TRUE(runOn(thread, [&] {
        activation = new CScriptActivator::CScriptActivation;
        activation->configure("IO_Switch", 1, "missing.xml");
    }));
    activation->start();
    drain(thread);
    EXPECT_NE(capture.text().find("PFE/Warning/Default> Script 'missing.xml' could not be loaded"), std::string::npos)
        << capture.text();
}

TEST_F(ScriptActivation, TheActivatorMakesOnlyActivationsAndReadsNoConfiguration)
{
    CScriptActivator activator;
    EXPECT_TRUE(activator.readConfiguration());
    EXPECT_TRUE(activator.getActivations().empty());
    kvdtest::TraceCapture capture;
    std::unique_ptr<SERI::IComplexType> made;
    ASSERT_TRUE(runOn(thread, [&] {
        EXPECT_EQ(activator.create("PFE_Other"), nullptr);
        made = activator.create("PFE_ScriptActivation");
    }));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->getName(), "PFE_ScriptActivation");
    ASSERT_TRUE(runOn(thread, [&] { made.reset(); }));
}

} // namespace
