#pragma once
// Asks the foot's mode: "J" after a reset of the reader, answered with 'a' (application) or 'p'
// (bootloader). A time-out is repeated twice without a trace of its own (the reader has reset
// already), then reported.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CGetMode : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    void onReaderTimeout() override;
    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::array<char, 1> m_reply{};
};

} // namespace ASL
