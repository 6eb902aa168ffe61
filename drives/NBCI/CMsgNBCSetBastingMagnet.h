#pragma once
// Switches the basting magnet. No component of the machine sends or receives it; scripts and the PC
// link build it by class name. The class keeps the value of the last delivered message for readers
// on any thread.
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>

namespace NBCI {

class CMsgNBCSetBastingMagnet : public MSGI::IMessage {
    MSGI_MESSAGE(CMsgNBCSetBastingMagnet, onMsgNBCSetBastingMagnet)

    CMsgNBCSetBastingMagnet() = default;
    explicit CMsgNBCSetBastingMagnet(std::int32_t bastingMagnetOn) : m_bastingMagnetOn(bastingMagnetOn) {}

    std::int32_t getBastingMagnetOn() const { return m_bastingMagnetOn; }

    // Keeps the value as the class's last one, then hands the message to the receivers. Under the
    // channel's mutex, so also without a receiver.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The BastingMagnetOn of the last delivered message; -1 before the first. Any thread.
    static std::int32_t getLastBastingMagnetOn();

private:
    std::int32_t m_bastingMagnetOn = 0;
};

} // namespace NBCI
