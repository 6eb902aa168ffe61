#include "messaging/TCSI/CObservablesAdmin.h"

#include "framework/BTI/ITypedWriter.h"
#include "messaging/TCSI/CNullWriter.h"
#include "messaging/TCSI/IObservable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name into a shared log instead of a writer's stream.
class CNamedObservable : public TCSI::IObservable {
public:
    CNamedObservable(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void writeState(BTI::ITypedWriter&) override { m_log.push_back(m_name); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

TEST(CObservablesAdmin, ListsObservablesInRegistrationOrderAndRemovesTheFirstMatch)
{
    TCSI::CObservablesAdmin::createInstance();
    TCSI::CObservablesAdmin* admin = TCSI::CObservablesAdmin::getInstance();
    TCSI::CObservablesAdmin::createInstance();
    EXPECT_EQ(TCSI::CObservablesAdmin::getInstance(), admin) << "created once";

    std::vector<std::string> log;
    CNamedObservable a("a", log), b("b", log), r("r", log), never("never", log);
    admin->addValueObservable(&a);
    admin->addValueObservable(&b);
    admin->addValueObservable(&a);
    admin->addReactiveObservable(&r);
    admin->removeValueObservable(&a);
    admin->removeValueObservable(&never);
    admin->removeReactiveObservable(&never);

    TCSI::CNullWriter writer;
    admin->writeValueObservables(writer);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    log.clear();
    admin->writeReactiveObservables(writer);
    EXPECT_EQ(log, (std::vector<std::string>{"r"}));
    TCSI::CObservablesAdmin::destroyInstance();
}

TEST(CObservablesAdminDeathTest, DestroyingWithoutAnInstanceStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(TCSI::CObservablesAdmin::destroyInstance(), ::testing::ExitedWithCode(3),
                "Assertion failed! \\(.*CObservablesAdmin\\.cpp");
}

} // namespace
