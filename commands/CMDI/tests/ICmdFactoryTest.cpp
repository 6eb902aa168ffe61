// Commands made by class name: registered classes, names that a script gets wrong.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/testsupport/TraceCapture.h"
#include "messaging/TCS/CConsoleTraceController.h"
#include "messaging/TCSI/ITraceController.h"

#include <gtest/gtest.h>

#include <string>

using CMDI::ICmdFactory;

namespace {

// Registers a small command template with the shared command factory under a fixed name, then asks
// for commands by right and wrong names. The template returns its own argument from getName, so a
// test can tell from a made object which creator built it. The factory instance is shared by the
// tests, so SetUp registers the name again before each one; this also undoes the replacement made
// by the test that registers the name twice. A trace controller is set around each test, because a
// refused name shows itself only as a trace line and a null result.
template <const char* Name>
class CCmdNamed : public CMDI::ICmd {
public:
    const char* getName() const override { return Name; }
    void serialize(SERI::ISerContext&) override {}

protected:
    void doExecute() override { notifySuccessful(); }
};

// Named arrays are needed because a string literal cannot be a template argument for a const char*
// parameter.
constexpr char kWait[] = "CCmdWait";
constexpr char kOther[] = "CCmdOther";

class CmdFactory : public ::testing::Test {
protected:
    void SetUp() override
    {
        ICmdFactory::getInstance()->registerCreator(kWait, &CMDI::cmdCreatorOf<CCmdNamed<kWait>>);
        TCSI::setTraceController(&m_controller);
    }
    // The controller is a member of the fixture, so it is unset before the fixture destroys it.
    void TearDown() override { TCSI::setTraceController(nullptr); }

private:
    TCS::CConsoleTraceController m_controller;
};

TEST_F(CmdFactory, RegisteredClassIsMadeNewForEveryRequest)
{
    std::unique_ptr<CMDI::ICmd> first = ICmdFactory::getInstance()->createCmd("CCmdWait");
    std::unique_ptr<SERI::IComplexType> second = ICmdFactory::getInstance()->create("CCmdWait");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Both pointers are compared as the same base type, so different addresses mean different
    // objects.
    EXPECT_NE(static_cast<SERI::IComplexType*>(first.get()), second.get());
    EXPECT_STREQ(first->getName(), "CCmdWait");
    EXPECT_NE(dynamic_cast<CMDI::ICmd*>(second.get()), nullptr);
}

TEST_F(CmdFactory, UnknownClassNameIsAnErrorTraceAndNoCommand)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // "ccmdwait" differs from the registered name only in case and must still fail; a null name is
    // traced like an empty one.
    const Case cases[] = {{"CCmdNOTThere", "CCmdNOTThere"}, {"ccmdwait", "ccmdwait"}, {"", ""}, {nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        kvdtest::TraceCapture capture;
        std::unique_ptr<SERI::IComplexType> command = ICmdFactory::getInstance()->create(c.name);
        EXPECT_EQ(capture.text(),
                  std::string("CMDI/Error/Default> CMDI::ICmdFactory: no class creator registered for class: ") +
                      c.shown + "\n");
        EXPECT_EQ(command, nullptr);
    }
    kvdtest::TraceCapture capture;
    EXPECT_EQ(ICmdFactory::getInstance()->getCreator("CCmdNOTThere"), nullptr);
    EXPECT_EQ(capture.text(), "") << "asking for a creator traces nothing";
}

TEST_F(CmdFactory, NameRegisteredTwiceCreatesWithTheLastCreator)
{
    // The name asked for stays "CCmdWait", but its creator now makes the kOther class, so getName
    // tells which creator won.
    ICmdFactory::getInstance()->registerCreator(kWait, &CMDI::cmdCreatorOf<CCmdNamed<kOther>>);
    std::unique_ptr<CMDI::ICmd> command = ICmdFactory::getInstance()->createCmd("CCmdWait");
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->getName(), "CCmdOther");
}

} // namespace
