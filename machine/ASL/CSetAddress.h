#pragma once
// Sets the foot's program-memory address for the next page (0x40, high byte, low byte), answered with
// an acknowledgement. The frame is class-wide: setAddress holds for every later execution.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CSetAddress : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The class frame: 0x40, then the address high byte first.
    static void setAddress(std::uint16_t address);
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    static std::array<char, 3> s_frame;
    std::array<char, 1> m_reply{};
};

} // namespace ASL
