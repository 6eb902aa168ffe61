#pragma once
// For the tests of the in- and out-operations and their registry: the framework with a manual tick,
// a scripted processor as the process-wide processor, a recording controller core, the "SWC"
// traces captured at level Info, and the operations' thread (the tick's). The process-wide state
// of the helper and of the element-index out-operation is set back at the end.
#include "framework/testsupport/TraceCapture.h"
#include "messaging/MSGI/tests/TimerTestSupport.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CVariant.h"
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/operations/out/SwcElementIndexInternals.h"
#include "sewing_controller/SWC/core/SwcHelperInternals.h"
#include "sewing_controller/SWC/core/SwcTrace.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace swctest {

inline PARI::ParameterConstPtr operationParameter(std::uint16_t id, PARI::CVariant* value)
{
    return PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(value)));
}

class OperationFixture : public msgitest::ManualTickFramework {
protected:
    void SetUp() override
    {
        msgitest::ManualTickFramework::SetUp();
        SWC::g_trace.setLevel(TCSI::kTraceInfo);
        SWC::CSWCHelper::setUniversalSewingProcessor(&processor);
        thread = timerThread;
    }
    void TearDown() override
    {
        SWC::g_trace.resetLevel();
        SWC::swchelper::resetClassWideState();
        SWC::elementindex::resetProcessWideIndices();
        msgitest::ManualTickFramework::TearDown();
    }
    // Runs the function on the operations' thread and lets it handle what was queued.
    void on(const std::function<void()>& function)
    {
        ASSERT_TRUE(runOn(thread, function));
        drain();
    }
    // The trace lines that contain the text, each from the text on.
    std::vector<std::string> tracesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& line : traces.lines()) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line.substr(line.find(text)));
            }
        }
        return found;
    }

    ScriptedSewingProcessor processor;
    RecordingSewingController controller;
    FwThread* thread = nullptr;
    kvdtest::TraceCapture traces{kvdtest::TraceController::console};
};

} // namespace swctest
