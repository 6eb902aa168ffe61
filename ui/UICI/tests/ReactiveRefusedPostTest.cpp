// A reactive UI object whose thread refuses an event stops the program at the check of that post.
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICI/tests/UiciReactiveSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenHandle;

// Its thread takes no event.
class RefusingHandler : public uicitest::HandlerProbe {
public:
    using HandlerProbe::HandlerProbe;
    using HandlerProbe::send;
    bool send(FwEvent* event, std::int32_t) override
    {
        delete event;
        return false;
    }
};

using ReactiveRefusedPostDeathTest = uicitest::ServicesTest;

TEST_F(ReactiveRefusedPostDeathTest, EveryRefusedPostIsFatal)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case {
        const char* file;
        int line;
        std::function<void(RefusingHandler&)> post;
    };
    const Case cases[] = {
        {"IUIReactive", 68, [](RefusingHandler& object) { object.initialize(CUIConfirmationTokenHandle()); }},
        {"IUIReactive", 48, [](RefusingHandler& object) { object.deInitialize(CUIConfirmationTokenHandle()); }},
        {"IUIReactive", 80, [](RefusingHandler& object) { object.start(); }},
        {"IUIReactive", 86, [](RefusingHandler& object) { object.terminate(); }},
        {"IUIReactive", 94, [](RefusingHandler& object) { object.IUIReactive::onUIConfirmDone(); }},
        {"IUIReactive", 106, [](RefusingHandler& object) { object.onUIConfirmFailed(); }},
        {"IUIReactiveAndMsgHandler", 82,
         [](RefusingHandler& object) { object.dispatchMsg(*new MSBI::CMsgSystemInitialized("")); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.line);
        EXPECT_DEATH(
            {
                uicitest::Log log;
                RefusingHandler object(log, "R");
                testCase.post(object);
            },
            uicitest::uiciAssertionAt(testCase.file, testCase.line));
    }
}

} // namespace
