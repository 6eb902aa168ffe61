// "GetMachineMode" served by the host service on the in-process port 4: the reply "MachineMode"
// carries the run mode the service holds and whether embroidery may run, items in the request's
// body change nothing, and a running-allowed change reaches the PC first as "MachineModeChange"
// with the same items.
#include "host_link/ADX/CCmdGetMachineMode.h"

#include "framework/SYM/tests/BootedSystem.h"
#include "framework/testsupport/TraceCapture.h"
#include "host_link/ADX/CADXInputStream.h"
#include "host_link/ADX/CService.h"
#include "host_link/ADX/tests/AdxTestFrames.h"
#include "host_link/SPDS/testsupport/CInProcessPort.h"
#include "host_link/SPDS/testsupport/LoggingLink.h"
#include "platform/testsupport/WaitUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace machine_mode_test {

using adxtest::frame;
using adxtest::le32;
using adxtest::message;

// A booted system with the in-process link and a host service on the test's own thread; the PC
// side answers each notification at once with the acknowledgement, as a quick PC would.
class GetMachineModeTest : public symtest::BootedSystem {
protected:
    void SetUp() override
    {
        boot([this] { m_link = spdtest::installLoggingLink(log); });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(runOn(ownThread(), [this] { m_service = std::make_unique<ADX::CService>(nullptr, ownThread()); }));
        m_port = m_link->findPort(ADX::CADXInputStream::kPortType);
        ASSERT_NE(m_port, nullptr);
        m_port->setSentHook([this] { acknowledgeNotifications(); });
    }
    void TearDown() override
    {
        if (m_service != nullptr) {
            EXPECT_TRUE(runOn(ownThread(), [this] { m_service.reset(); }));
        }
        shutDown();
    }

    // The frames sent so far, oldest first, once there are at least count of them.
    std::vector<std::string> sentFrames(std::size_t count)
    {
        EXPECT_TRUE(kvdtest::waitUntil([&] {
            std::lock_guard lock(m_mutex);
            for (std::string& sent : m_port->takeSentMessages()) {
                m_sent.push_back(std::move(sent));
            }
            return m_sent.size() >= count;
        }));
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

    // Waits until the service waits for the PC again (its state read on its own thread).
    void waitUntilAccepting()
    {
        EXPECT_TRUE(kvdtest::waitUntil([this] {
            std::string state;
            EXPECT_TRUE(runOn(ownThread(), [&] { state = m_service->getStateName(); }));
            return state == "AcceptCommand";
        }));
    }

    spdtest::LoggingLink* m_link = nullptr;
    SPDS::CInProcessPort* m_port = nullptr;
    std::unique_ptr<ADX::CService> m_service;

private:
    // Runs on the service's thread as a frame leaves: a notification gets its acknowledgement.
    void acknowledgeNotifications()
    {
        if (m_service->getStateName() == std::string("SendNotification")) {
            m_port->pushReceived(frame(message("Status", {{"Result", "true"}, {"Message", le32(0)}})));
        }
    }

    std::mutex m_mutex;
    std::vector<std::string> m_sent;
};

std::string machineMode(const char* name, const char* mode, const char* runningAllowed)
{
    return frame(message(name, {{"Mode", mode}, {"EbyRunningAllowed", runningAllowed}}));
}

TEST_F(GetMachineModeTest, AnswersTheRunModeAndWhetherEmbroideryMayRun)
{
    m_service->updateMode(0, 0);
    m_service->start();
    waitUntilAccepting();
    m_port->pushReceived(frame(message("GetMachineMode")));
    EXPECT_EQ(sentFrames(1).back(), machineMode("MachineMode", "Sewing", "false"));

    waitUntilAccepting();
    m_service->updateMode(1, 2);
    m_service->runningAllowedChanged(true);
    EXPECT_EQ(sentFrames(2).back(), machineMode("MachineModeChange", "Embroidery", "true"));

    // Items in the body are no reason to refuse: each gives a Warning and is passed over.
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    waitUntilAccepting();
    m_port->pushReceived(frame(message("GetMachineMode", {{"Mode", "Sewing"}, {"Id", le32(75)}})));
    EXPECT_EQ(sentFrames(3).back(), machineMode("MachineMode", "Embroidery", "true"));
    const std::string trace = capture.text();
    EXPECT_NE(trace.find("Unknown tag in GetMachineMode message: Mode"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Unknown tag in GetMachineMode message: Id"), std::string::npos) << trace;
}

} // namespace machine_mode_test
