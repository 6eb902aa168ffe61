#pragma once
// The system manager's ordered list of subsystem runners with a cursor. The order is settled
// while relations are resolved; every later phase walks it front to back, mode changes and
// termination back to front. Used on the system manager's thread only; owns no runner.
#include <cstddef>
#include <string>
#include <vector>

namespace SYMI {
class ISubSystemMGR;
}

namespace SYM {

class CSubSystemRunner;

class CSubSystemList {
public:
    void add(CSubSystemRunner* runner);
    void renumber();
    // The runner of the manager; none is a fatal error.
    CSubSystemRunner* find(SYMI::ISubSystemMGR* subsystem);
    void first() { m_cursor = 0; }
    void last() { m_cursor = m_runners.empty() ? 0 : m_runners.size() - 1; }
    CSubSystemRunner* current() const { return m_cursor < m_runners.size() ? m_runners[m_cursor] : nullptr; }
    // One forward; false once the cursor has passed the end.
    bool next();
    // One back; false (cursor unchanged) on the first runner.
    bool previous();
    // Cursor to the first runner whose relations are not resolved; false when there is none.
    bool findFirstUnresolved();
    void markCurrentResolved();
    bool isEmpty() const { return m_runners.empty(); }
    std::size_t size() const { return m_runners.size(); }
    void sendSystemCalibratedToAll();
    void sendSystemInitializedToAll();
    void sendFatalErrorToAll();
    void sendNextStepToAll();
    // Moves the manager's runner in front of the runner under the cursor when it stands behind.
    void moveBefore(SYMI::ISubSystemMGR* subsystem);
    // The subsystems' names in list order, separated by blanks.
    std::string describe() const;

private:
    std::size_t m_cursor = 0;
    std::vector<CSubSystemRunner*> m_runners;
};

} // namespace SYM
