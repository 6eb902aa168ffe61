#pragma once
// Reads the fabric movement since the last reading: "Z", answered with 'Z', x and y (16-bit
// two's complement, high byte first, in counts). The first reply after resetFirstReading reports
// (0, 0): it only starts the counting.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CGetXYData : public CZrlCommand {
public:
    using CZrlCommand::CZrlCommand;

    // The next reply is the first one.
    void resetFirstReading() { m_firstReadingDone = false; }
    std::int32_t getX() const { return m_x; }
    std::int32_t getY() const { return m_y; }

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

private:
    bool m_firstReadingDone = false;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::array<char, 5> m_reply{};
};

} // namespace ASL
