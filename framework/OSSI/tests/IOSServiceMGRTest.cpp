#include "framework/OSSI/IOSServiceMGR.h"

#include <gtest/gtest.h>

#include <string>

using ::testing::ExitedWithCode;

namespace {

// Services with a table of the test's choosing; tells when it is deleted.
class FakeServices : public OSSI::IOSServiceMGR {
public:
    explicit FakeServices(const OSSI::ServiceFunctions& functions = {}, bool* deleted = nullptr)
        : OSSI::IOSServiceMGR(functions), m_deleted(deleted)
    {
    }
    ~FakeServices() override
    {
        if (m_deleted != nullptr) {
            *m_deleted = true;
        }
    }
    const char* getName() const override { return "fake"; }
    void getMemoryInfo(std::uint32_t& limit, std::uint32_t& used) const override { limit = used = 0; }
    void getOSVersionText(std::string& text) const override { text.clear(); }
    void registerAbortHandler(AbortHandler) override {}
    void registerHandler(Handler) override {}
    void setThreadName(std::uint32_t, const char*) override {}

private:
    bool* m_deleted;
};

struct WrapperCase {
    const char* name;
    void (*call)();
    int line;
};

std::int32_t g_value = 0;
std::uint16_t g_counter = 0;
std::uint16_t g_ring[4] = {};
std::uint16_t g_readIndex = 0;
std::uint16_t g_writeIndex = 0;

const WrapperCase kWrappers[] = {
    {"interlockedDecrement", [] { OSSI::interlockedDecrement(&g_value); }, 373},
    {"decrementCounter", [] { OSSI::decrementCounter(&g_counter); }, 381},
    {"ringBufferGet", [] { OSSI::ringBufferGet(g_ring, g_readIndex, g_writeIndex, 4); }, 388},
    {"interlockedIncrement", [] { OSSI::interlockedIncrement(&g_value); }, 396},
    {"incrementCounter", [] { OSSI::incrementCounter(&g_counter); }, 403},
    {"ringBufferPut", [] { OSSI::ringBufferPut(g_ring, g_writeIndex, g_readIndex, 1, 4); }, 410},
    {"getCurrentTime",
     [] {
         OSSI::TimeValue time;
         OSSI::getCurrentTime(time);
     },
     424},
    {"getTimeStamp",
     [] {
         std::int64_t stamp;
         OSSI::getTimeStamp(stamp);
     },
     431},
    {"getElapsedMicroseconds", [] { OSSI::getElapsedMicroseconds(0, 1); }, 456},
    {"getTimeDifference",
     [] {
         OSSI::TimeValue a, b, c;
         OSSI::getTimeDifference(a, b, c);
     },
     473},
};

std::string reportAt(const char* file, int line)
{
    return std::string("Assertion failed! \\(.*") + file + ":" + std::to_string(line) + "\\)";
}

TEST(IOSServiceMGRDeathTest, EveryWrapperStopsTheProgramBeforeTheServicesExist)
{
    // The function table of services made by an earlier test of the process stays installed:
    // each call runs in a process of its own, started afresh.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    for (const WrapperCase& c : kWrappers) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(c.call(), ExitedWithCode(3), reportAt("IOSServiceMGR\\.h", c.line));
    }
}

std::uint16_t fakeIncrement(std::uint16_t* counter)
{
    return *counter = 77;
}

TEST(IOSServiceMGRDeathTest, WrappersCallTheInstalledFunctionsAndStopOnMissingOnes)
{
    OSSI::ServiceFunctions functions;
    functions.incrementCounter = fakeIncrement;
    OSSI::IOSServiceMGR::setInstance(new FakeServices(functions));

    std::uint16_t counter = 1;
    EXPECT_EQ(OSSI::incrementCounter(&counter), 77);
    EXPECT_EQ(counter, 77);
    EXPECT_EXIT(OSSI::decrementCounter(&counter), ExitedWithCode(3), reportAt("IOSServiceMGR\\.h", 381));
    std::int64_t stamp = 0;
    EXPECT_EXIT(OSSI::getTimeStamp(stamp), ExitedWithCode(3), reportAt("IOSServiceMGR\\.h", 431));

    OSSI::IOSServiceMGR::deleteInstance();
}

TEST(IOSServiceMGRDeathTest, SingletonGuardsItsInstance)
{
    EXPECT_EXIT(OSSI::IOSServiceMGR::instance(), ExitedWithCode(3), reportAt("IOSServiceMGR\\.cpp", 100));
    EXPECT_EXIT(OSSI::IOSServiceMGR::setInstance(nullptr), ExitedWithCode(3), reportAt("IOSServiceMGR\\.cpp", 144));
    OSSI::IOSServiceMGR::deleteInstance(); // none installed: no effect

    bool deleted = false;
    auto* services = new FakeServices({}, &deleted);
    OSSI::IOSServiceMGR::setInstance(services);
    EXPECT_EQ(OSSI::IOSServiceMGR::instance(), services);
    EXPECT_EXIT(OSSI::IOSServiceMGR::setInstance(new FakeServices), ExitedWithCode(3),
                reportAt("IOSServiceMGR\\.cpp", 144));
    EXPECT_EXIT(OSSI::IOSServiceMGR::setInstance(nullptr), ExitedWithCode(3), reportAt("IOSServiceMGR\\.cpp", 144));

    OSSI::IOSServiceMGR::deleteInstance();
    EXPECT_TRUE(deleted);
    EXPECT_EXIT(OSSI::IOSServiceMGR::instance(), ExitedWithCode(3), reportAt("IOSServiceMGR\\.cpp", 100));
}

} // namespace
