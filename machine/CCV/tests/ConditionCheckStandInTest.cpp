// The condition checks' manager before the checks exist: from its creation step on, every check
// and check-and-assert of a condition set is answered on its thread with the set's name and Ok
// true; after its terminate step nothing answers.
#include "machine/CCV/CCCVMGR.h"
#include "machine/CCVI/CMsgCCVCheckAndAssertConditionSet.h"
#include "machine/CCVI/CMsgCCVCheckConditionSet.h"
#include "machine/CCVI/CMsgCCVConditionSetResult.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "drives/testsupport/AxisCommandSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the manager's creation step but not its read-configuration step, so the answers do not
// depend on any stored condition set.
class ConditionCheckStandIn : public cmditest::Framework {
protected:
    void SetUp() override
    {
        cmditest::Framework::SetUp();
        checks = makeThread();
        asker = makeThread();
        // The recorder is made on the asker's thread and listens before the manager exists, so no
        // answer can be missed.
        ASSERT_TRUE(runOn(asker, [this] {
            answers = std::make_unique<axistest::SentMessages>();
            answers->listenTo(CCVI::CMsgCCVConditionSetResult::getClassChannel());
        }));
        ASSERT_TRUE(runOn(checks, [this] { manager.doCreateSubSystem(); }));
    }
    void TearDown() override
    {
        // The test has already terminated the manager when this runs, so doTerminate has to bear a
        // second call.
        ASSERT_TRUE(runOn(checks, [this] { manager.doTerminate(); }));
        ASSERT_TRUE(runOn(asker, [this] { answers.reset(); }));
        cmditest::Framework::TearDown();
    }
    void ask(const std::string& name, bool andAssert)
    {
        ASSERT_TRUE(runOn(asker, [&] {
            if (andAssert) {
                assertSender.send(name, false);
            } else {
                checkSender.send(name, false);
            }
        }));
        // The order matters: draining the checks' thread handles the request and queues the
        // answer, and draining the asker then delivers it. The other way round, the answer could
        // still be waiting when the test looks.
        ASSERT_TRUE(drain(checks));
        ASSERT_TRUE(drain(asker));
    }

    CCV::CCCVMGR manager;
    FwThread* checks = nullptr;
    FwThread* asker = nullptr;
    std::unique_ptr<axistest::SentMessages> answers;
    CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender checkSender;
    CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender assertSender;
};

TEST_F(ConditionCheckStandIn, EverySetIsAnsweredFulfilledUntilTheManagerEnds)
{
    struct Case {
        const char* name;
        bool andAssert;
    };
    // The names differ from case to case, so a leftover answer from the case before cannot pass
    // for the new one. The empty name is answered like the others.
    for (const Case c : {Case{"USC_Default", false}, Case{"USC_Kickback", true}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        ask(c.name, c.andAssert);
        auto results = answers->of<CCVI::CMsgCCVConditionSetResult>();
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back()->getConditionName(), c.name);
        EXPECT_TRUE(results.back()->isOk());
    }
    // Counted while the manager still answers. The later ask drains both threads too, so an
    // unchanged count means that no answer came, not that one is still on its way.
    const std::size_t answered = answers->count();
    ASSERT_TRUE(runOn(checks, [this] { manager.doTerminate(); }));
    ask("USC_Default", false);
    EXPECT_EQ(answers->count(), answered);
}

} // namespace
