// Commands with nested commands: the nested outcomes reach the parent as events on the session's
// thread, also two of them queued back to back (one reused event queued twice); a nested command
// terminated on its own reports its end, so the parent does not wait for ever; a parent that is
// terminated hears nothing more of its nested commands.
#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/tests/CmdiTestCommands.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "framework/testsupport/TraceCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using cmditest::CCmdPair;
using cmditest::CCmdProbe;
using cmditest::Ending;
using cmditest::RecordingCallback;
using Words = std::vector<std::string>;

namespace {

class CmdNesting : public cmditest::Framework {
protected:
    // A pair of two probes, bound to the session; the probes stay the pair's.
    std::unique_ptr<CCmdPair> makePair(Ending first, Ending second)
    {
        auto pair = std::make_unique<CCmdPair>();
        pair->command1 = std::make_unique<CCmdProbe>(first);
        pair->command2 = std::make_unique<CCmdProbe>(second);
        return pair;
    }
    static CCmdProbe& probe(const std::unique_ptr<CMDI::ICmd>& command) { return static_cast<CCmdProbe&>(*command); }
};

TEST_F(CmdNesting, NestedCommandsEndingBackToBackBothReachTheParent)
{
    FwThread* sessionThread = makeThread();
    FwThread* callerThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    struct Case {
        const char* name;
        Ending first;
        Ending second;
        Words heard;
        Words outcome;
    };
    // Both nested actions are queued before either ends, so their outcomes follow each other in
    // the session's queue; two successes (or two failures) are one event object queued twice.
    const Case cases[] = {
        {"two successes", Ending::kSuccess, Ending::kSuccess, {"ok", "ok"}, {"ok"}},
        {"two failures", Ending::kFailure, Ending::kFailure, {"failed", "failed"}, {"failed"}},
        {"failure, success", Ending::kFailure, Ending::kSuccess, {"failed", "ok"}, {"failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCallback callback(callerThread);
        std::unique_ptr<CCmdPair> pair = makePair(c.first, c.second);
        pair->init(&session);
        pair->execute(&callback);
        ASSERT_TRUE(callback.waitForCount(1));
        ASSERT_TRUE(flush(sessionThread));
        ASSERT_TRUE(flush(callerThread));
        EXPECT_EQ(pair->heard(), c.heard);
        EXPECT_EQ(callback.words(), c.outcome);
        EXPECT_EQ(session.getActiveCount(), 0);
    }
}

TEST_F(CmdNesting, NestedCommandTerminatedOnItsOwnEndsTheWaitOfItsParent)
{
    FwThread* sessionThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(sessionThread);
    std::unique_ptr<CCmdPair> pair = makePair(Ending::kSuccess, Ending::kLater);
    pair->init(&session);
    pair->execute(&callback);
    ASSERT_TRUE(drain(sessionThread));
    ASSERT_EQ(pair->heard(), (Words{"ok"}));
    ASSERT_TRUE(pair->isRunning()) << "the pair waits for its second command";

    ASSERT_TRUE(runOn(sessionThread, [&] { pair->command2->terminate(); }));
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(flush(sessionThread));
    EXPECT_EQ(pair->heard(), (Words{"ok", "failed"}));
    EXPECT_EQ(callback.words(), (Words{"failed"}));
    EXPECT_FALSE(pair->isRunning());
}

TEST_F(CmdNesting, TerminatedParentHearsNothingMoreOfItsNestedCommands)
{
    FwThread* sessionThread = makeThread();
    FwThread* callerThread = makeThread();
    CMDI::CCmdSession session(sessionThread);
    RecordingCallback callback(callerThread);

    // Both nested commands run when the pair is terminated; the first has just succeeded, its
    // outcome still queued for the pair.
    std::unique_ptr<CCmdPair> pair = makePair(Ending::kLater, Ending::kLater);
    pair->init(&session);
    pair->execute(&callback);
    ASSERT_TRUE(drain(sessionThread));
    ASSERT_TRUE(runOn(sessionThread, [&] {
        probe(pair->command1).end(true);
        pair->terminate();
    }));
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(flush(sessionThread));
    ASSERT_TRUE(flush(callerThread));

    EXPECT_TRUE(pair->heard().empty()) << "a terminated parent handled an outcome of its nested commands";
    EXPECT_EQ(callback.words(), (Words{"failed"})) << "the pair's own end reaches its caller once";
    EXPECT_FALSE(pair->command1->isRunning());
    EXPECT_FALSE(pair->command2->isRunning());
    EXPECT_TRUE(session.getRunningCommands().empty());
}

TEST_F(CmdNesting, TraceLinesOfNestedCommandsAreIndentedFurtherThanTheirParent)
{
    showTraces();
    FwThread* sessionThread = makeThread();
    TCSI::CTraceObservable script("V:\\scripts\\pair.xml", TCSI::kTraceInfo);
    CMDI::CCmdSession session(sessionThread);
    session.setObservable(&script);
    RecordingCallback callback(sessionThread);
    auto pair = std::make_unique<CCmdPair>();
    pair->command1 = std::make_unique<CCmdProbe>(Ending::kSuccess);
    probe(pair->command1).value = 7;
    pair->init(&session);

    kvdtest::TraceCapture capture;
    ASSERT_TRUE(runOn(sessionThread, [&] { pair->execute(&callback); }));
    ASSERT_TRUE(callback.waitForCount(1));
    ASSERT_TRUE(flush(sessionThread));
    const std::string traces = capture.text();

    const std::string prefix = "V:\\scripts\\pair.xml/Info/Default> ";
    EXPECT_EQ(traces, prefix + "executing:  CCmdPair  Command1: CCmdProbe  Value=7   \n" + prefix +
                          "   executing:  CCmdProbe  Value=7 \n" + prefix + "   successful: CCmdProbe  Value=7 \n" +
                          prefix + "successful: CCmdPair  Command1: CCmdProbe  Value=7   \n");
}

} // namespace
