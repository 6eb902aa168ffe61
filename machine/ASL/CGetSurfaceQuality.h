#pragma once
// Asks the quality of the surface under the sensor: "Q", answered with 'Q' and a byte that no
// one uses. It tells its requester nothing; a reply that is not accepted is retried and failed as
// usual.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CGetSurfaceQuality : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 2> m_reply{};
};

} // namespace ASL
