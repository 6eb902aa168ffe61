// The update controller's answer to the start-up question: "no update", once, on the controller's
// own thread and never during the question.
#include "host_link/AUC/CAutomaticUpdateController.h"

#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/statecharts/FwThread.h"
#include "host_link/AUCI/IAUCPreferredModeCB.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

class PreferredModeAnswers : public AUCI::IAUCPreferredModeCB {
public:
    void onPreferredMode(bool use, std::int32_t subMode, std::int32_t runMode) override
    {
        wanted = use;
        mode = runMode * 1000 + subMode;
        thread = FwThread::findByOsThreadId(cmditest::currentOsThreadId());
        ++count;
    }
    std::atomic<int> count{0};
    std::atomic<bool> wanted{true};
    std::atomic<std::int32_t> mode{-1};
    std::atomic<FwThread*> thread{nullptr};
};

using AutomaticUpdateControllerTest = cmditest::Framework;

TEST_F(AutomaticUpdateControllerTest, AnswersNoUpdateOnceOnItsOwnThreadAfterTheQuestion)
{
    FwThread* own = makeThread();
    std::unique_ptr<AUC::CAutomaticUpdateController> controller;
    ASSERT_TRUE(runOn(own, [&] { controller = std::make_unique<AUC::CAutomaticUpdateController>(own); }));
    PreferredModeAnswers answers;
    int duringTheCall = -1;
    // Asked on the controller's own thread, which is busy with the question until it returns: an
    // answer by posting can only come afterwards, a synchronous one would be counted here.
    ASSERT_TRUE(runOn(own, [&] {
        controller->getPreferredMode(&answers);
        duringTheCall = answers.count.load();
    }));
    EXPECT_EQ(duringTheCall, 0) << "never answered during the question";
    EXPECT_TRUE(kvdtest::waitUntil([&] { return answers.count.load() == 1; }));
    ASSERT_TRUE(drain(own));
    EXPECT_EQ(answers.count.load(), 1);
    EXPECT_FALSE(answers.wanted.load());
    EXPECT_EQ(answers.mode.load(), 0);
    EXPECT_EQ(answers.thread.load(), own);
    ASSERT_TRUE(runOn(own, [&] { controller.reset(); }));
}

} // namespace
