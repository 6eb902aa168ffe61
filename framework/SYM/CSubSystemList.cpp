/*
 * Keeps the runners in the order in which they take their steps, with a cursor on the runner whose
 * turn it is. While relations are resolved, findFirstUnresolved, markCurrentResolved and
 * moveBefore together settle that order; afterwards first with next, or last with previous, walks
 * it. The methods that send to all runners leave the cursor alone.
 */
#include "framework/SYM/CSubSystemList.h"

#include "framework/SYM/CSubSystemRunner.h"
#include "framework/SYM/SymTrace.h"
#include "messaging/TCSI/assertionFailed.h"

namespace SYM {

void CSubSystemList::add(CSubSystemRunner* runner)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryProcessing,
                   std::string("  SubSystem: '") + runner->getName() + "'");
    m_runners.push_back(runner);
}

// add does not number a runner, so the indices hold only after this call; moveBefore therefore
// renumbers before it compares them.
void CSubSystemList::renumber()
{
    for (std::size_t i = 0; i < m_runners.size(); ++i) {
        m_runners[i]->setIndex(static_cast<std::uint32_t>(i));
    }
}

CSubSystemRunner* CSubSystemList::find(SYMI::ISubSystemMGR* subsystem)
{
    for (CSubSystemRunner* runner : m_runners) {
        if (runner->getSubSystem() == subsystem) {
            return runner;
        }
    }
    TCSI_ASSERT(false && "no runner for the subsystem");
    return nullptr;
}

bool CSubSystemList::next()
{
    if (m_cursor < m_runners.size()) {
        ++m_cursor;
    }
    return m_cursor < m_runners.size();
}

bool CSubSystemList::previous()
{
    if (m_cursor == 0) {
        return false;
    }
    --m_cursor;
    return true;
}

bool CSubSystemList::findFirstUnresolved()
{
    // The search moves the cursor itself. On a miss it ends at size(), so current() gives null
    // until the cursor is set again.
    for (m_cursor = 0; m_cursor < m_runners.size(); ++m_cursor) {
        if (!m_runners[m_cursor]->isRelationsResolved()) {
            return true;
        }
    }
    return false;
}

void CSubSystemList::markCurrentResolved()
{
    if (CSubSystemRunner* runner = current()) {
        runner->setRelationsResolved(true);
    }
}

void CSubSystemList::sendSystemCalibratedToAll()
{
    for (CSubSystemRunner* runner : m_runners) {
        runner->sendSystemCalibrated();
    }
}

void CSubSystemList::sendSystemInitializedToAll()
{
    for (CSubSystemRunner* runner : m_runners) {
        runner->sendSystemInitialized();
    }
}

void CSubSystemList::sendFatalErrorToAll()
{
    for (CSubSystemRunner* runner : m_runners) {
        runner->sendFatalError();
    }
}

void CSubSystemList::sendNextStepToAll()
{
    for (CSubSystemRunner* runner : m_runners) {
        runner->sendNextStep();
    }
}

void CSubSystemList::moveBefore(SYMI::ISubSystemMGR* subsystem)
{
    TCSI_ASSERT(subsystem != nullptr);
    CSubSystemRunner* cursorRunner = current();
    TCSI_ASSERT(cursorRunner != nullptr);
    // A manager must not ask for its own relation.
    TCSI_ASSERT(cursorRunner->getSubSystem() != subsystem);
    renumber();
    CSubSystemRunner* runner = find(subsystem);
    if (runner->getIndex() <= cursorRunner->getIndex()) {
        return;
    }
    // A resolved runner never stands behind the cursor.
    TCSI_ASSERT(!runner->isRelationsResolved());
    m_runners.erase(m_runners.begin() + runner->getIndex());
    // The stored indices are still those from before the erase, which lies behind the cursor and
    // does not shift it. With A, B, C, the cursor on A and C asked for, C is erased at 2 and
    // inserted at 0; the order is C, A, B and the cursor goes to 0 + 1, still on A.
    m_runners.insert(m_runners.begin() + cursorRunner->getIndex(), runner);
    m_cursor = cursorRunner->getIndex() + 1;
    renumber();
}

std::string CSubSystemList::describe() const
{
    std::string text;
    for (CSubSystemRunner* runner : m_runners) {
        if (!text.empty()) {
            text += " ";
        }
        text += runner->getName();
    }
    return text;
}

} // namespace SYM
