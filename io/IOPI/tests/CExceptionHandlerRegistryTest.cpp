// The exception-handler registry: the first handler registered for a slot is the one called, an
// empty slot calls nothing, and an index outside the two slots stops the process.
#include "io/IOPI/points/CExceptionHandlerRegistry.h"

#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using IOPI::CExceptionHandlerRegistry;

std::vector<char> g_calls;

void handlerA()
{
    g_calls.push_back('A');
}
void handlerB()
{
    g_calls.push_back('B');
}
void handlerC()
{
    g_calls.push_back('C');
}

TEST(CExceptionHandlerRegistry, TheFirstRegistrationForASlotWinsAndAnEmptySlotCallsNothing)
{
    CExceptionHandlerRegistry& registry = CExceptionHandlerRegistry::instance();
    registry.callHandler(0);
    registry.callHandler(1);
    EXPECT_TRUE(g_calls.empty());

    registry.registerHandler(0, &handlerA);
    registry.registerHandler(0, &handlerB);
    registry.callHandler(0);
    registry.callHandler(1);
    EXPECT_EQ(g_calls, (std::vector<char>{'A'}));

    // A registrar fills the other slot; the slots do not share their handlers.
    const CExceptionHandlerRegistry::CRegistrar registrar(CExceptionHandlerRegistry::kSerialBufferOverflow, &handlerC);
    registry.callHandler(1);
    registry.callHandler(0);
    EXPECT_EQ(g_calls, (std::vector<char>{'A', 'C', 'A'}));
}

TEST(CExceptionHandlerRegistryDeathTest, AnIndexOutsideTheTwoSlotsStopsTheProcess)
{
    const auto assertion = testing::ExitedWithCode(TCSI::kAssertionExitCode);
    CExceptionHandlerRegistry& registry = CExceptionHandlerRegistry::instance();
    for (int index : {2, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EXIT(registry.registerHandler(index, &handlerA), assertion, "Assertion failed");
        EXPECT_EXIT(registry.callHandler(index), assertion, "Assertion failed");
    }
}

} // namespace
