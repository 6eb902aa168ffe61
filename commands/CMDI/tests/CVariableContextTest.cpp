// The session's variables: values by exact name, and the observers told of every new variable
// and every change, also while observers come and go during a notification.
#include "commands/CMDI/CCmdSession.h"
#include "commands/CMDI/CVariableContext.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Variables = CMDI::CCmdSession::CVariableContext;

namespace {

// Appends "<who> <name>=<value>" to a shared log and then runs its reaction, if any.
class Observer : public Variables::IVariableChangedCB {
public:
    Observer(std::string who, std::vector<std::string>& log) : m_who(std::move(who)), m_log(log) {}
    void variableChanged(const std::string& name, double value) override
    {
        m_log.push_back(m_who + " " + name + "=" + std::to_string(static_cast<int>(value)));
        if (reaction) reaction();
    }
    std::function<void()> reaction;

private:
    std::string m_who;
    std::vector<std::string>& m_log;
};

} // namespace

TEST(CmdVariables, ObserversHearOfNewVariablesAndOfChangesOnly)
{
    Variables variables;
    std::vector<std::string> log;
    Observer first("first", log);
    Observer second("second", log);
    variables.addObserver(&first);
    variables.addObserver(&second);
    variables.addObserver(&first); // listed once

    variables.setVariable("Speed", 0);  // new, even at 0
    variables.setVariable("Speed", 0);  // unchanged
    variables.setVariable("Speed", 7);  // changed
    variables.setVariable("speed", 7);  // another variable: names are case-sensitive
    variables.removeObserver(&first);
    variables.setVariable("Speed", -2);

    const std::vector<std::string> expected = {"first Speed=0", "second Speed=0", "first Speed=7",
                                               "second Speed=7", "first speed=7", "second speed=7",
                                               "second Speed=-2"};
    EXPECT_EQ(log, expected);
    double value = 99;
    EXPECT_TRUE(variables.getVariable("Speed", value));
    EXPECT_EQ(value, -2);
    EXPECT_TRUE(variables.getVariable("speed", value));
    EXPECT_EQ(value, 7);
    value = 99;
    EXPECT_FALSE(variables.getVariable("SPEED", value));
    EXPECT_EQ(value, 99) << "a missing variable leaves the value alone";
}

TEST(CmdVariables, ObserversMayComeAndGoWhileBeingTold)
{
    Variables variables;
    std::vector<std::string> log;
    Observer remover("remover", log);
    Observer removed("removed", log);
    Observer added("added", log);
    remover.reaction = [&] {
        variables.removeObserver(&remover);
        variables.removeObserver(&removed);
        variables.addObserver(&added);
    };
    variables.addObserver(&remover);
    variables.addObserver(&removed);

    variables.setVariable("A", 1);
    variables.setVariable("A", 2);

    // The removed observer is not told of the change during which it went; the added one hears
    // of the next change only.
    const std::vector<std::string> expected = {"remover A=1", "added A=2"};
    EXPECT_EQ(log, expected);
}

class CmdSession : public cmditest::Framework {};

TEST_F(CmdSession, VariablesAreMadeOnDemandOncePerSession)
{
    FwThread* thread = makeThread();
    CMDI::CCmdSession first(thread);
    CMDI::CCmdSession second(thread);
    EXPECT_GT(second.getSessionId(), first.getSessionId());
    EXPECT_GT(first.getSessionId(), 0);

    EXPECT_EQ(first.getVariableContext(false), nullptr);
    Variables* made = first.getVariableContext(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(first.getVariableContext(false), made);
    EXPECT_EQ(first.getVariableContext(true), made);
    made->setVariable("X", 1);
    EXPECT_EQ(second.getVariableContext(false), nullptr) << "variables belong to one session";
}
