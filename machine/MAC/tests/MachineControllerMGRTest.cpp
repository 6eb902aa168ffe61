// The figures the machine controller's manager publishes once the system is initialised: the
// version as a number and as a text, and the memory size in KB (a size of 0 taken as 1 byte).
#include "machine/MAC/CMachineControllerMGR.h"

#include "framework/VER/CVersionInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CMachineControllerMGR, PublishesTheVersionAsANumberAndAText)
{
    struct Case {
        std::uint16_t major, minor, build;
        std::int32_t number;
        const char* text;
    };
    const Case cases[] = {{12, 5, 3, 120503, "V12.05.03"}, {3, 1, 7, 30107, "V03.01.07"}, {32, 30, 50, 323050, "V32.30.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const VER::CVersionInfo version("Kvd", c.major, c.minor, c.build);
        EXPECT_EQ(MAC::CMachineControllerMGR::versionNumber(version), c.number);
        EXPECT_EQ(MAC::CMachineControllerMGR::versionText(version), c.text);
    }
}

TEST(CMachineControllerMGR, TheMemorySizeIsInKilobytesAndZeroIsNoFault)
{
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(0), 0);
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(1023), 0);
    EXPECT_EQ(MAC::CMachineControllerMGR::memorySizeKb(44000000), 42968);
}

} // namespace
