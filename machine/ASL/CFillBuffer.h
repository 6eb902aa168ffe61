#pragma once
// Sends one firmware page into the foot's page buffer: 'M', the word count n and the page's 2n
// bytes, answered with n, the page's start address and the start address + n (high bytes first).
// A wrong reply or a stream error fails at once (no retry); time-outs are retried as usual.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CPage;

class CFillBuffer : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The page to send; not owned. It must hold 1 to 256 bytes when the command runs (a fatal
    // error otherwise: the page reader lets no other page through).
    void setPage(const CPage* page) { m_page = page; }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;
    void onStreamError(bool retry) override;

private:
    void failAtOnce();

    const CPage* m_page = nullptr;
    std::uint32_t m_wordCount = 0;
    std::array<char, 1024> m_frame{};
    std::array<char, 5> m_reply{};
};

} // namespace ASL
