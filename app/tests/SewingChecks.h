#pragma once
// Checks that end-to-end tests make of a running program: the pedal still sews, and the Error
// line that names a refused value or file.
#include "app/tests/FileDamage.h"
#include "app/tests/MachineScriptCommands.h"
#include "app/tests/PublishedValues.h"
#include "app/tests/RunningProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace apptest {

// The operator presses the pedal fully with the slider at half, then lets it go: the shaft turns
// and stops again.
inline void pedalTurnsTheShaft(RunningProgram& program)
{
    using namespace std::chrono_literals;
    ASSERT_TRUE(subscribeParameter(program.pc, kCurrentSpeedId));
    ASSERT_TRUE(waitUntilPedalReady(program));
    ASSERT_TRUE(program.pc.sendText(kGatewaySendPort, controlWindowChange("FootControl", 200)));
    std::optional<double> last;
    EXPECT_TRUE(waitForPublishedValue(program.pc, kCurrentSpeedId, 100, 1100, 30s, &last))
        << "last published speed: " << (last ? std::to_string(*last) : std::string("none")) << "\n"
        << program.output();
    ASSERT_TRUE(program.pc.sendText(kGatewaySendPort, controlWindowChange("FootControl", 0)));
    EXPECT_TRUE(waitForStandstill(program.pc, 30s)) << program.output();
}

// Waits for the Error line that holds the text: a trace line can come after the answer or the
// trace that caused it.
inline ::testing::AssertionResult errorLineWith(RunningProgram& program, const std::string& text)
{
    program.waitForOutput(text);
    const std::string output = program.output();
    if (lineWith(output, text).find("/Error/") == std::string::npos) {
        return ::testing::AssertionFailure() << "no Error line with: " << text << "\n" << output;
    }
    return ::testing::AssertionSuccess();
}

} // namespace apptest
