#include "drives/UMS/CWindow2Msg.h"

#include "drives/UMS/CManager2Encoder.h"

namespace UMS {

CWindowEncoderManager::CWindow2Msg::~CWindow2Msg()
{
    if (getManager() == nullptr) {
        return;
    }
    for (const auto& [name, window] : getManager()->getWindows()) {
        window->removeReceiver(this);
    }
}

void CWindowEncoderManager::CWindow2Msg::onMsgUMSPositionRegisterWindow(UMSI::CMsgUMSPositionRegisterWindow* message)
{
    if (!message->getAdd()) {
        setWindowMinTime(message->getWindowName(), 0, true);
    }
    registerWindow(message->getWindowName(), message->getAdd(), true, message->getReceiverList());
}

void CWindowEncoderManager::CWindow2Msg::onMsgUMSPositionSetMinWindowTime(UMSI::CMsgUMSPositionSetMinWindowTime* message)
{
    setWindowMinTime(message->getWindowName(), message->getMinTimeUs(), message->getUseBrake());
}

void CWindowEncoderManager::CWindow2Msg::onMsgUMSPositionSetMaxSpeed(UMSI::CMsgUMSPositionSetMaxSpeed* message)
{
    setWindowMaxSpeed(message->getWindowName(), message->getSpeedRpm(), message->getUseBrake());
}

void CWindowEncoderManager::CWindow2Msg::onWindow(const std::string& name, bool inWindow, std::int32_t direction,
                                                  std::uint32_t windowTimeUs, void* receiverList)
{
    using List = UMSI::CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList;
    send(name, inWindow, direction, static_cast<std::int32_t>(windowTimeUs), 0, static_cast<List*>(receiverList));
}

} // namespace UMS
