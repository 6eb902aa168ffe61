#pragma once
// For the widget framework's tests: a fixture with the operating-system services (the assertion
// handler asks them for the thread), and the text of an assertion report of a source file.
#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/OSSWin32/COSServiceMGR.h"

#include <gtest/gtest.h>

#include <string>

namespace uiftest {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR); }
    void TearDown() override { OSSI::IOSServiceMGR::deleteInstance(); }
};

// A pattern for a death test's standard error: the report of the check at the given line of the
// class's source file (any line when 0).
inline std::string assertionAt(const std::string& className, int line = 0)
{
    return "Assertion failed! \\(.*UIF/([a-z]+/)?" + className +
           "\\.cpp:" + (line == 0 ? std::string("[0-9]+") : std::to_string(line)) + "\\)";
}

} // namespace uiftest
