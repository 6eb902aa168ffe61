// The accepted numbers of a bus-message handler, and the checks of a handler's owner's errors.
#include "messaging/MSBI/CMsgHandler.h"

#include "framework/MMU/CRcPtr.h"
#include "framework/statecharts/FWK.h"
#include "messaging/MSB/tests/BusTestSupport.h"
#include "messaging/MSBI/CMsgBusClient.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/CMsgSrcResponse.h"
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace {

using bustest::Log;
using bustest::RecordingHandler;

TEST(CMsgHandler, AcceptsTheNumbersItIsGivenAndFortyForAll)
{
    Log log;
    RecordingHandler handler("handler", log);
    struct Case {
        std::int32_t id;
        bool accepted;
    };
    auto check = [&](const char* stage, std::initializer_list<Case> cases) {
        SCOPED_TRACE(stage);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.id);
            EXPECT_EQ(handler.acceptsId(c.id), c.accepted);
        }
    };
    check("nothing accepted", {{0, false}, {7, false}, {37, false}, {40, false}});

    handler.setAccepted(7, true);
    handler.setAccepted(0, true);
    check("7 and 0", {{0, true}, {7, true}, {8, false}, {40, false}});
    MMU::CRcPtr<const MSBI::CMsgSrcCommand> command(new MSBI::CMsgSrcCommand(0));
    MMU::CRcPtr<const MSBI::CMsgSrcResponse> response(new MSBI::CMsgSrcResponse(0));
    EXPECT_TRUE(handler.accepts(*command)) << "by the message's number";
    EXPECT_FALSE(handler.accepts(*response));

    handler.setAccepted(MSBI::CMsgHandler::kAllMessages, true);
    check("every message", {{1, true}, {8, true}, {37, true}, {40, true}});
    check("numbers no message has", {{41, false}, {-1, false}, {1000, false}});

    handler.setAccepted(MSBI::CMsgHandler::kAllMessages, false);
    handler.setAccepted(7, false);
    check("taken back", {{0, true}, {7, false}, {8, false}});
    EXPECT_FALSE(handler.isSubscribed());
}

// A handler that takes some messages only in some states changes its numbers on its own thread
// while the bus asks them on another: the other numbers stay as they were throughout.
TEST(CMsgHandler, NumbersChangedOnOneThreadWhileTheBusAsksOnAnother)
{
    Log log;
    RecordingHandler handler("handler", log);
    handler.setAccepted(3, true);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread bus([&] {
        while (!stop.load()) {
            if (!handler.acceptsId(3) || handler.acceptsId(8)) {
                wrong.fetch_add(1);
            }
            (void)handler.acceptsId(7);
        }
    });
    for (int i = 0; i < 20000; ++i) {
        handler.setAccepted(7, i % 2 == 0);
    }
    stop.store(true);
    bus.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_FALSE(handler.acceptsId(7));
    EXPECT_TRUE(handler.acceptsId(3));
}

TEST(CMsgHandlerDeathTest, AcceptingANumberOutsideTheSetStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    Log log;
    RecordingHandler handler("handler", log);
    EXPECT_EXIT(handler.setAccepted(41, true), ::testing::ExitedWithCode(TCSI::kAssertionExitCode),
                "Assertion failed! \\(.*CMsgHandler\\.cpp:[0-9]+\\)");
}

class MainThreadClient : public MSBI::CMsgBusClient {
public:
    MainThreadClient() : CMsgBusClient(nullptr) {}
    const char* getHandlerName() const override { return "main"; }
};

TEST(CMsgBusClientDeathTest, AClientOnTheMainThreadStopsTheProgramAtStart)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            FWK::init(0, nullptr, 10, 100, true);
            MainThreadClient client; // no thread given: the framework's main thread
            client.startBehavior();
        },
        ::testing::ExitedWithCode(TCSI::kAssertionExitCode), "Assertion failed! \\(.*CMsgBusClient\\.cpp:[0-9]+\\)");
}

} // namespace
