// The pop command of an axis whose pop waits for its move: the oldest position first, the pop's
// success also when its move fails, and the failures without a context or a position.
#include "commands/CMDI/core/APopPositionCmd.h"
#include "commands/CMDI/core/CPositionContext.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PopTestContext : public CMDI::CPositionContext<int> {};

// A move that ends as the test says; it records the positions it was made for.
class PopTestMove : public CMDI::ICmd {
public:
    using Position = int;
    explicit PopTestMove(int position) : m_position(position) {}
    const char* getName() const override { return "PopTestMove"; }
    void serialize(SERI::ISerContext&) override {}

    // The pop makes its moves itself, so the test never holds one: what a move was made for and
    // how it ends pass through statics. The fixture does not reset them, so a second test in this
    // process would start with the values left here.
    static inline std::vector<int> made; // on the session's thread
    static inline bool succeeds = true;

protected:
    void doExecute() override
    {
        made.push_back(m_position);
        if (succeeds) {
            notifySuccessful();
        } else {
            notifyFailed();
        }
    }

private:
    int m_position;
};

class PopTestCmd : public CMDI::APopPositionCmd<PopTestContext, PopTestMove> {
public:
    // The text given to the base comes back in the trace of a pop without a context, as the
    // command that is missing: "Missing PopTestPush".
    PopTestCmd() : APopPositionCmd("PopTestPush") {}
    const char* getName() const override { return "PopTestCmd"; }
    void serialize(SERI::ISerContext&) override {}
};

class PopPositionCmd : public cmditest::Framework {
protected:
    void SetUp() override
    {
        Framework::SetUp();
        sessionThread = makeThread();
        session = std::make_unique<CMDI::CCmdSession>(sessionThread);
        session->setObservable(&trace);
        pop.init(session.get());
    }
    void TearDown() override
    {
        // The pop was initialised with the session's bare pointer, so it is terminated before the
        // session is deleted, and both happen on the session's thread.
        ASSERT_TRUE(runOn(sessionThread, [this] {
            pop.terminate();
            session.reset();
        }));
        Framework::TearDown();
    }
    std::string run()
    {
        // Each run gets a callback of its own, so word 0 is this run's answer and not an earlier
        // one. The vector keeps them until the fixture goes, so the pointer given to execute stays
        // valid after run returns.
        callbacks.push_back(std::make_unique<cmditest::RecordingCallback>(sessionThread));
        pop.execute(callbacks.back().get());
        EXPECT_TRUE(callbacks.back()->waitForCount(1));
        // The next run executes the same pop object, so the session's thread is drained before the
        // answer is handed back.
        EXPECT_TRUE(drain(sessionThread));
        return callbacks.back()->words().at(0);
    }

    TCSI::CTraceObservable trace{"PopTest", TCSI::kTraceWarning};
    kvdtest::TraceCapture capture{kvdtest::TraceController::console};
    FwThread* sessionThread = nullptr;
    std::unique_ptr<CMDI::CCmdSession> session;
    PopTestCmd pop;
    std::vector<std::unique_ptr<cmditest::RecordingCallback>> callbacks;
};

TEST_F(PopPositionCmd, TakesTheOldestPositionAndSucceedsWhateverTheMoveDoes)
{
    // Nothing has asked the session for a PopTestContext yet, so this pop fails for want of a
    // context, not of a position.
    EXPECT_EQ(run(), "failed");
    EXPECT_NE(capture.text().find("PopTestCmd: No Position-Context available. Missing PopTestPush"), std::string::npos);

    ASSERT_TRUE(runOn(sessionThread, [this] {
        auto& positions = session->getContext<PopTestContext>();
        positions.push(10);
        positions.push(20);
    }));
    // Changed only between runs, because the move reads it on the session's thread.
    PopTestMove::succeeds = false;
    EXPECT_EQ(run(), "ok") << "a failed move still ends the pop successfully";
    PopTestMove::succeeds = true;
    EXPECT_EQ(run(), "ok");
    // Oldest first: newest first would give 20, 10. The failed move to 10 is not repeated either,
    // which would give 10, 10.
    EXPECT_EQ(PopTestMove::made, (std::vector<int>{10, 20}));

    // Both positions are used up but the context remains, so the message differs from that of the
    // first run.
    EXPECT_EQ(run(), "failed");
    EXPECT_NE(capture.text().find("PopTestCmd: No Position on Stack"), std::string::npos);
}

} // namespace
