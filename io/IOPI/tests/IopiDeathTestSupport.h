#pragma once
// How the death tests of the IO points see a misuse caught by an assertion: the program ends
// with the assertion's exit code.
#include "messaging/TCSI/assertionFailed.h"

#include <gtest/gtest.h>

namespace ioptest {

inline const auto kFatal = ::testing::ExitedWithCode(TCSI::kAssertionExitCode);

} // namespace ioptest
