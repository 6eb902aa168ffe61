#pragma once
// Sends one byte set by setCommand (the firmware download sets 'e', the chip erase), answered with an
// acknowledgement. The byte is class-wide.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CCommand : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The class frame: the one byte.
    static void setCommand(char command);
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    static char s_frame;
    std::array<char, 1> m_reply{};
};

} // namespace ASL
