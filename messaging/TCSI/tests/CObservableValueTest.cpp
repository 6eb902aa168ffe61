#include "messaging/TCSI/CObservableBool.h"
#include "messaging/TCSI/CObservableFloat.h"
#include "messaging/TCSI/CObservableLong.h"
#include "messaging/TCSI/CObservablesAdmin.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/tests/TraceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

Calls writtenValues()
{
    Calls calls;
    tracetest::RecordingWriter writer(&calls);
    TCSI::CObservablesAdmin::getInstance()->writeValueObservables(writer);
    return calls;
}

// The first registration of a value makes the administrator; each test gives it up at its end,
// so that the next one starts, as the program does, without one.
class CObservableValue : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (TCSI::CObservablesAdmin::findInstance() != nullptr) {
            TCSI::CObservablesAdmin::destroyInstance();
        }
    }
};

TEST_F(CObservableValue, WritesOwnerIdNameTypeCodeAndValue)
{
    TCSI::CTraceObservable owner("OBSV");
    const std::string id = "ULong " + std::to_string(owner.getId());
    ASSERT_NE(owner.getId(), 0u);

    TCSI::CObservableLong count("StitchCount", owner, 120);
    EXPECT_EQ(writtenValues(), (Calls{id, "String StitchCount", "UChar 7", "Long 120"}));

    // Later values are written as they change; the others follow in registration order.
    TCSI::CObservableFloat pressure("Pressure", owner, 1.5f);
    TCSI::CObservableBool enabled("Enabled", owner, true);
    count.setValue(-3);
    pressure.setValue(2.25f);
    enabled.setValue(false);
    EXPECT_EQ(writtenValues(), (Calls{id, "String StitchCount", "UChar 7", "Long -3",     //
                                      id, "String Pressure", "UChar 6", "Float 2.250000", //
                                      id, "String Enabled", "UChar 0", "Bool 0"}));
}

TEST_F(CObservableValue, ListedExactlyWhileAlive)
{
    TCSI::CTraceObservable owner("OBSV");
    auto first = std::make_unique<TCSI::CObservableLong>("First", owner, 1);
    {
        TCSI::CObservableBool flag("Flag", owner, false);
        EXPECT_EQ(writtenValues().size(), 8u);
    }
    EXPECT_EQ(writtenValues().size(), 4u);
    first.reset();
    EXPECT_TRUE(writtenValues().empty());
}

TEST_F(CObservableValue, OneOutlivingTheAdministratorDoesNotMakeANewOne)
{
    TCSI::CTraceObservable owner("OBSV");
    // The first registration makes the administrator when the start-up has not.
    ASSERT_EQ(TCSI::CObservablesAdmin::findInstance(), nullptr);
    auto late = std::make_unique<TCSI::CObservableFloat>("Late", owner, 0.0f);
    ASSERT_NE(TCSI::CObservablesAdmin::findInstance(), nullptr);

    TCSI::CObservablesAdmin::destroyInstance();
    late.reset();
    EXPECT_EQ(TCSI::CObservablesAdmin::findInstance(), nullptr);
}

} // namespace
