#pragma once
// For the in-process tests that use the running program's stitch processor: the processor is the
// sewing controller's, and the controller registers with it while it prepares its sewing mode on
// its own thread after the machine has entered Sewing. A test therefore waits for that and does
// its work with the processor on that thread.
#include "app/tests/ProgramInThisProcess.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "platform/testsupport/WaitUntil.h"
#include "sewing_controller/SWC/core/CSewingControllerMGR.h"
#include "sewing_controller/SWC/modes/CSwcModeChanger.h"
#include "sewing_controller/SWCI/ISewingControllerMGR.h"
#include "stitch_processor/USPI/IUniversalSewingProcessor.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include <gtest/gtest.h>

#include <chrono>

class FwThread;

namespace apptest {

// The stitch processor's facade and the thread to use it on.
struct SewingProcessor {
    FwThread* thread = nullptr;
    USPI::IUniversalSewingProcessor* facade = nullptr;
};

// Waits until the program's sewing controller has prepared its sewing mode; then `found` holds
// its thread and the processor's facade. The failure names what is missing.
inline ::testing::AssertionResult waitForSewingProcessor(const ProgramInThisProcess& program, SewingProcessor& found)
{
    SWCI::ISewingControllerMGR* controller = SYMI::CManagerSingleton<SWCI::ISewingControllerMGR>::getInstance();
    if (controller == nullptr) {
        return ::testing::AssertionFailure() << "no sewing controller\n" << program.output();
    }
    if (!kvdtest::waitUntil([&] { return controller->isSewingModeActive(); }, std::chrono::seconds(60))) {
        return ::testing::AssertionFailure() << "the sewing mode was not prepared\n" << program.output();
    }
    auto* manager = dynamic_cast<SWC::CSewingControllerMGR*>(controller);
    if (manager == nullptr || manager->getItsCSwcModeChanger() == nullptr) {
        return ::testing::AssertionFailure() << "the sewing controller has no mode changer";
    }
    found.thread = manager->getItsCSwcModeChanger()->getThread();
    found.facade = USPI::IUniversalSewingProcessorMGR::getInstance()->getUniversalSewingProcessor();
    if (found.facade == nullptr) {
        return ::testing::AssertionFailure() << "no stitch processor";
    }
    return ::testing::AssertionSuccess();
}

} // namespace apptest
