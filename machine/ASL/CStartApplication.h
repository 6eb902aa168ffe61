#pragma once
// Starts the foot's application from its bootloader ("Z"), answered with an acknowledgement.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CStartApplication : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 1> m_reply{};
};

} // namespace ASL
