// Variable requests of the PC on port 22: queries answered from the running script's session,
// one stream per answer, and values set in it through its executer; without a running script a
// query for a name answers "---" and the rest answers nothing.
#include "commands/CSI/tests/CsiTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using csitest::frame;
using csitest::parseResponse;
using csitest::script;
using csitest::setVariable;
using csitest::wait;
using Answers = std::vector<std::string>;

namespace {

class CsiVariables : public csitest::InterpreterFixture {};

TEST_F(CsiVariables, WithoutARunningScriptOnlyANameQueryIsAnswered)
{
    struct Case {
        const char* request;
        Answers answers;
    };
    const Case cases[] = {
        {"zz ?", {"zz ---"}}, {"?", {}}, {"? all", {}}, {"name 3.5", {}}, {"name", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(ask(c.request), c.answers);
    }
    EXPECT_TRUE(responses().empty());
}

TEST_F(CsiVariables, RunningScriptsVariablesAreQueriedAndSet)
{
    send(frame(script(setVariable("name", "1") + setVariable("a", "-2.25") + wait(1000))));
    ASSERT_NE(interpreter->getExecuter(), nullptr);
    struct Case {
        const char* request;
        Answers answers;
    };
    const Case cases[] = {
        {"zz ?", {"zz ---"}},
        {"name ?", {"name 1.000000"}},
        {"?", {"a -2.250000", "name 1.000000"}},
        {"? anything", {"a -2.250000", "name 1.000000"}},
        {"name 3.5", {}},
        {"name ?", {"name 3.500000"}},
        {"a not-a-number", {}},
        {"a ?", {"a 0.000000"}},
        {"name", {}}, // a bare name is also its value: 0
        {"name ?", {"name 0.000000"}},
        {"zz 4", {}}, // the script has no such variable: nothing is made
        {"?", {"a 0.000000", "name 0.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(ask(c.request), c.answers);
    }
    EXPECT_TRUE(responses().empty()) << "the script still runs";

    // "$abort" through the variable port ends the run like a second frame.
    EXPECT_EQ(ask("$abort 1"), Answers{});
    const std::vector<std::string> sent = responses();
    ASSERT_EQ(sent.size(), 1u);
    const csitest::Response response = parseResponse(sent.front());
    EXPECT_EQ(response.successful, "onCmdExecuterFailed");
    EXPECT_EQ(response.variables, (std::map<std::string, double>{{"a", 0.0}, {"name", 0.0}}));
    EXPECT_EQ(ask("name ?"), Answers{"name ---"});
}

TEST_F(CsiVariables, RequestsWithoutTextAreDroppedAndLinkFailuresChangeNothing)
{
    send(frame(script(setVariable("name", "1") + wait(1000))));
    variables->pushReceived("");
    variables->pushReceived(std::string("\x05\x00"
                                        "ab",
                                        4)); // announces more than it holds
    variables->failConnection();
    settle();
    EXPECT_TRUE(variables->takeSentMessages().empty());
    EXPECT_EQ(ask("name ?"), Answers{"name 1.000000"});
    EXPECT_TRUE(responses().empty());
}

} // namespace
