#pragma once
// Verifies one word of a written page: "R", answered with the word's two bytes, the byte at
// index + 1 first. A mismatch fails the command at once (no retry).
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CPage;

class CReadProgrammMemory : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The position in the page of the word to verify.
    void setIndex(std::uint32_t index) { m_index = index; }
    // The page compared with; not owned.
    void setPage(const CPage* page) { m_page = page; }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    std::uint32_t m_index = 0;
    const CPage* m_page = nullptr;
    std::array<char, 2> m_reply{};
};

} // namespace ASL
