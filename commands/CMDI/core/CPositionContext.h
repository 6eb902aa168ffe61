#pragma once
// The positions that the push commands of an axis keep for its pop commands during one script
// run. Despite the push and pop names the store is first in, first out: a pop takes the oldest
// position, as the scripts written for the machine expect. Each axis derives its own context
// type, which its commands find in the session by that type. Thread: the session's. Owned by the
// session.
#include "commands/CMDI/core/ICmdContext.h"

#include <deque>

namespace CMDI {

template <class Position>
class CPositionContext : public ICmdContext {
public:
    void push(Position position) { m_positions.push_back(position); }
    // Takes the oldest position; false, position unchanged, when none is kept.
    bool pop(Position& position)
    {
        if (m_positions.empty()) {
            return false;
        }
        position = m_positions.front();
        m_positions.pop_front();
        return true;
    }

private:
    std::deque<Position> m_positions;
};

} // namespace CMDI
