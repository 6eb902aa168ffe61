#pragma once
// Support for the tests of regulated sewing: the factory configuration of the stitch regulator,
// every configuration part bound as the main statechart binds them, and a main-shaft drive double
// that logs the move orders it gets and answers with the results the test asks for.
#include "drives/UMSI/CMsgUMSMoveToWindow.h"
#include "drives/UMSI/CMsgUMSResult.h"
#include "machine/ASL/CAslConfigurations.h"
#include "machine/ASL/CGetResolutionX.h"
#include "machine/ASL/CGetResolutionY.h"
#include "machine/ASL/CGetSensorData.h"
#include "machine/ASL/CSewWithZrl.h"
#include "machine/ASL/CTestZrlSensor.h"
#include "platform/testsupport/FactoryFiles.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace zrltest {

inline std::string regulatorFactoryConfiguration()
{
    return kvdtest::factoryFileText("V/Config/Machine/ASL/ASL_CAslConfigurations1.xml");
}

// Binds the parts to the configuration; the resolution requests and the sensor test are not
// used by the regulated run, so they may be mere configuration holders.
inline void bindRegulatorParts(ASL::CAslConfigurations& configuration, ASL::CGetResolutionX& resolutionX,
                               ASL::CGetResolutionY& resolutionY, ASL::CGetSensorData& sensorData,
                               ASL::CSewWithZrl& sewWithZrl, ASL::CTestZrlSensor& testZrlSensor)
{
    configuration.setResolutionXRequest(&resolutionX);
    configuration.setResolutionYRequest(&resolutionY);
    configuration.setSensorData(&sensorData);
    configuration.setSewWithZrl(&sewWithZrl);
    configuration.setTestZrlSensor(&testZrlSensor);
    sensorData.setConfiguration(&configuration);
}

// The main-shaft drive: logs every move order ("'<window>' r<rotations> s<speed>", " hard" for a
// hard stop) and the speeds of the orders without a window; reach and fail answer the last order.
// Build it on a working thread; it takes the orders on the orderer's thread.
class DriveDouble : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowReceiver,
                    public UMSI::CMsgUMSResult::CMsgUMSResultSender {
public:
    DriveDouble() { setSynchronous(true); }

    void onMsgUMSMoveToWindow(UMSI::CMsgUMSMoveToWindow* message) override
    {
        std::string order = "'" + message->getWindowName() + "' r" + std::to_string(message->getRotations()) + " s" +
                            std::to_string(message->getSpeed());
        if (!message->getSoftStop()) {
            order += " hard";
        }
        if (message->getDirection() != UMSI::eUMSDirection_Forth) {
            order += " not forth";
        }
        std::lock_guard lock(m_mutex);
        m_orders.push_back(order);
        if (message->getWindowName().empty()) {
            m_speeds.push_back(message->getSpeed());
        }
        m_lastId = static_cast<std::int32_t>(message->getSerialNumber());
    }
    // On a working thread: the last order reached its window.
    void reach() { UMSI::CMsgUMSResult::CMsgUMSResultSender::send(lastId(), 0, 0u, 0); }
    // On a working thread: any result.
    void result(std::int32_t state, std::int32_t reason)
    {
        UMSI::CMsgUMSResult::CMsgUMSResultSender::send(lastId(), state, 0u, reason);
    }
    std::vector<std::string> takeOrders()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_orders, {});
    }
    std::vector<std::uint32_t> takeSpeeds()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_speeds, {});
    }

private:
    std::int32_t lastId()
    {
        std::lock_guard lock(m_mutex);
        return m_lastId;
    }

    std::mutex m_mutex;
    std::vector<std::string> m_orders;
    std::vector<std::uint32_t> m_speeds;
    std::int32_t m_lastId = 0;
};

} // namespace zrltest
