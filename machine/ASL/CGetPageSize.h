#pragma once
// Asks the foot's flash page size: "S", answered with 'S' and the size in 16-bit words.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CGetPageSize : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 2> m_reply{};
};

} // namespace ASL
