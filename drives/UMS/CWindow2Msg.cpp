/*
 * Connects the window messages to the window table: the register, minimum-time and maximum-speed
 * handlers pass their values to the CWindowCB helpers, which look the window up by name at the
 * manager. Reports travel the other way, as a window calls onWindow and that sends the message to
 * the receiver list stored in the window. The bridge keeps no record of its registrations, so its
 * destructor needs the manager's table still in place.
 */
#include "drives/UMS/CWindow2Msg.h"

#include "drives/UMS/CManager2Encoder.h"
#include "drives/UMS/UmsTrace.h"

#include <string>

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
    // Unregistering also sets the minimum time to 0. Both calls look the name up, so an unknown
    // one is traced twice here, but once on registering.
    if (!message->getAdd()) {
        setWindowMinTime(message->getWindowName(), 0, true);
    }
    registerWindow(message->getWindowName(), message->getAdd(), true, message->getReceiverList());
}

namespace {

// The limits come from any component and from the PC: one out of the range the drive can use is
// refused, and the window keeps the limit it has.
bool isInRange(const char* message, const char* field, std::uint32_t value, std::uint32_t largest,
               const std::string& window)
{
    // The limit itself is allowed. The values are unsigned, so 0 passes as well and no lower check
    // is needed.
    if (value <= largest) {
        return true;
    }
    g_trace.line(TCSI::kTraceError, std::string(message) + ": " + field + " " + std::to_string(value) + " for window " +
                                        window + " is beyond " + std::to_string(largest) +
                                        "; the window keeps its limit");
    return false;
}

} // namespace

void CWindowEncoderManager::CWindow2Msg::onMsgUMSPositionSetMinWindowTime(
    UMSI::CMsgUMSPositionSetMinWindowTime* message)
{
    if (isInRange(message->getName(), "MinTimeUs", message->getMinTimeUs(),
                  UMSI::CMsgUMSPositionSetMinWindowTime::kMaxMinTimeUs, message->getWindowName())) {
        setWindowMinTime(message->getWindowName(), message->getMinTimeUs(), message->getUseBrake());
    }
}

void CWindowEncoderManager::CWindow2Msg::onMsgUMSPositionSetMaxSpeed(UMSI::CMsgUMSPositionSetMaxSpeed* message)
{
    if (isInRange(message->getName(), "SpeedRpm", message->getSpeedRpm(),
                  UMSI::CMsgUMSPositionSetMaxSpeed::kMaxSpeedRpm, message->getWindowName())) {
        setWindowMaxSpeed(message->getWindowName(), message->getSpeedRpm(), message->getUseBrake());
    }
}

void CWindowEncoderManager::CWindow2Msg::onWindow(const std::string& name, bool inWindow, std::int32_t direction,
                                                  std::uint32_t windowTimeUs, void* receiverList)
{
    using List = UMSI::CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList;
    // The cast is unchecked: whatever registerWindow stored for this bridge must really be a
    // CWindow2ReceiverList.
    send(name, inWindow, direction, static_cast<std::int32_t>(windowTimeUs), 0, static_cast<List*>(receiverList));
}

} // namespace UMS
