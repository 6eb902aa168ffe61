// The factory data of the length sensor and the foot recognition: each stored configuration reads
// from its file in the data set with every key present, and the foot's code table covers every
// code the emulated foot can give (85 x v for a constant signal v) and the two special feet.
#include "drives/LMSQel/CLMSQelConfiguration.h"
#include "drives/PFRTalix2/CPresserFootIdDetection.h"
#include "commands/CMDI/tests/CmdiTestSupport.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string pfrFactoryFile(const std::string& folder, const std::string& className)
{
    std::ifstream file(std::string(kvdtest::factoryDataDir()) + "/V/Config/Machine/" + folder + "/" + className +
                           "1.xml",
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class PfrFactoryData : public cmditest::Framework {};

TEST_F(PfrFactoryData, TheConfigurationsReadTheirFilesAndTheCodeTableCoversTheEmulatedFoot)
{
    FwThread* thread = makeThread();
    ASSERT_TRUE(runOn(thread, [thread] {
        LMSQel::CLMSQelConfiguration lms;
        const std::string lmsText = pfrFactoryFile("LMS", LMSQel::CLMSQelConfiguration::kClassName);
        ASSERT_FALSE(lmsText.empty());
        EXPECT_TRUE(cmditest::readScriptForm(lms, lmsText));
        EXPECT_EQ(lms.getStopDelayMs(), 0);
        EXPECT_FALSE(lms.getFilterCircuitEnable());

        PFRTalix2::CPresserFootIdDetection detection(thread);
        const std::string pfrText = pfrFactoryFile("PFR", PFRTalix2::CPresserFootIdDetection::kClassName);
        ASSERT_FALSE(pfrText.empty());
        ASSERT_TRUE(cmditest::readScriptForm(detection, pfrText));
        EXPECT_EQ(detection.getTimeoutMs(), 100);
        for (std::int32_t code : {0, 85, 170, 255, PFRTalix2::CPresserFootIdDetection::kLengthSensorFootCode,
                                  PFRTalix2::CPresserFootIdDetection::kStitchRegulatorFootCode}) {
            SCOPED_TRACE(code);
            EXPECT_TRUE(detection.findId(code).has_value());
        }
        EXPECT_FALSE(detection.findId(1).has_value());
    }));
}

} // namespace
