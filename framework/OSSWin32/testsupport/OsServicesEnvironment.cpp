// Every test of a program that links this runs with the operating-system services installed, as
// every component of the machine does: counted pointers, pools and time stamps need them.
#include "framework/OSSWin32/COSServiceMGR.h"

#include <gtest/gtest.h>

namespace {

class OsServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new OsServicesEnvironment);

} // namespace
