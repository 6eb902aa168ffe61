#pragma once
// Asks whether the foot's sensor LED is on: "L", answered with 'L' and 0 or 1.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CGetLed : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 2> m_reply{};
};

} // namespace ASL
