// The exception manager's parameter instance counts after the real start-up, run in this process:
// when a memory pool runs empty, a parameter id with many live objects is named by the parameter
// dictionary's name for that id.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "messaging/EXM/CExmMGR.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(ParameterInstanceCountsEndToEnd, AnEmptyPoolNamesTheParameterWithManyLiveObjectsByItsDictionaryName)
{
    apptest::TemporaryFolder folder("kvd-pic");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;

    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();
    const char* name = PARI::CParamInfo::getNameByIndex(0);
    const std::int32_t id = PARI::CParamInfo::getId(name);
    ASSERT_GE(id, 0);
    {
        std::vector<PARI::ParameterPtr> many;
        for (int i = 0; i < 60; ++i) {
            many.emplace_back(new PARI::CParameter(static_cast<std::uint16_t>(id)));
        }
        EXM::CExmMGR::onPoolEmpty("TestPool", 0);
    }
    const std::string named = std::string("EXM/Warning/Default> Param: ") + name + " Instances: ";
    EXPECT_TRUE(kvdtest::waitUntil([&] { return program.output().find(named) != std::string::npos; }))
        << program.output();
    EXPECT_EQ(program.stop(), 0);
}
