#pragma once
// Switches the foot's sensor LED ('l', 1 or 0), answered with an acknowledgement. The frame is
// class-wide: setLed holds for every later execution.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CSetLed : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The class frame: 'l', then 1 for on or 0 for off.
    static void setLed(bool on);
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    static std::array<char, 2> s_frame;
    std::array<char, 1> m_reply{};
};

} // namespace ASL
