#pragma once
// Starts the foot's measurement: "1", answered with its first telegram ('s' and two counts).
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CStartMeasurement : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 3> m_reply{};
};

} // namespace ASL
