/*
 * Turns the alive flags of a list of parasites into answers for the owner. createParasites fills
 * the list and puts the cursor at the start, checkNext moves the cursor along it, and stopAll sets
 * the cursor to kEnd but keeps the parasites, which must finish their stop on their own threads.
 * The cursor is kEnd or a valid index, so code that shrinks the list must correct it. The checks
 * read the flags without changing them; resetAll sets them again.
 */
#include "framework/TWD/CThreadWatchDog.h"

#include "framework/THM/CThreadMGR.h"
#include "framework/THMI/IWorkingThread.h"
#include "framework/TWD/CThreadParasite.h"
#include "framework/TWD/TwdTrace.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace TWD {

CThreadWatchDog::CThreadWatchDog(FwThread* thread, LateThreads lateThreads)
    : m_thread(thread), m_lateThreads(lateThreads)
{
    TCSI_ASSERT_AT(thread != nullptr, 32);
}

CThreadWatchDog::~CThreadWatchDog() = default;

void CThreadWatchDog::createParasites(std::uint32_t deadlineMs, std::uint32_t priorityLimit,
                                      SYMI::CConfirmationTokenPtr)
{
    for (THMI::IWorkingThread* workingThread : THM::CThreadMGR::instance()->getWorkingThreads(priorityLimit)) {
        m_parasites.push_back(std::make_unique<CThreadParasite>(workingThread, deadlineMs));
    }
    m_cursor = m_parasites.empty() ? kEnd : 0;
}

bool CThreadWatchDog::checkNext()
{
    if (m_cursor == kEnd) {
        return true;
    }
    const CThreadParasite& parasite = *m_parasites[m_cursor];
    if (answersAlive(parasite)) {
        m_cursor = m_cursor + 1 == m_parasites.size() ? 0 : m_cursor + 1;
        return true;
    }
    g_trace.line(TCSI::kTraceFatalError, "The thread '", parasite.getWorkingThread()->getName(),
                 "' has missed his deadline");
    return false;
}

bool CThreadWatchDog::checkAll()
{
    bool allAlive = true;
    // No early return at the first late thread, so one call traces all late ones.
    for (const auto& parasite : m_parasites) {
        if (!answersAlive(*parasite)) {
            g_trace.line(TCSI::kTraceFatalError, "The thread '", parasite->getWorkingThread()->getName(),
                         "' has missed its deadline");
            allAlive = false;
        }
    }
    return allAlive;
}

bool CThreadWatchDog::answersAlive(const CThreadParasite& parasite) const
{
    return m_lateThreads == LateThreads::tolerated || parasite.isAlive();
}

void CThreadWatchDog::resetAll()
{
    for (const auto& parasite : m_parasites) {
        parasite->setAlive();
    }
}

void CThreadWatchDog::stopAll(const SYMI::CConfirmationTokenPtr& token)
{
    for (const auto& parasite : m_parasites) {
        parasite->sendStop(token);
    }
    m_cursor = kEnd;
}

void CThreadWatchDog::onNewWorkingThread(THMI::IWorkingThread* workingThread)
{
    if (g_trace.isEnabled(TCSI::kTraceInfo)) {
        g_trace.line(TCSI::kTraceInfo, "New WorkingThread: ", workingThread->getName());
    }
}

void CThreadWatchDog::onWorkingThreadRemoved(THMI::IWorkingThread* workingThread)
{
    auto found = std::find_if(m_parasites.begin(), m_parasites.end(),
                              [&](const auto& parasite) { return parasite->getWorkingThread() == workingThread; });
    if (found == m_parasites.end()) {
        return;
    }
    // Taken before the erase, which invalidates the iterator.
    auto index = static_cast<std::size_t>(found - m_parasites.begin());
    m_parasites.erase(found);
    if (m_cursor == kEnd) {
        return;
    }
    // The cursor stays on the parasite it was on; on the removed one it passes to the next.
    if (m_parasites.empty()) {
        m_cursor = kEnd;
    } else if (index < m_cursor) {
        // With the cursor at 2 and index 0 removed, the same parasite now sits at 1.
        --m_cursor;
    } else if (m_cursor == m_parasites.size()) {
        // The last one was removed under the cursor: at 2 of three, two remain and the cursor
        // wraps to 0. Removed under the cursor further forward, the next one has already slid into
        // its place.
        m_cursor = 0;
    }
}

} // namespace TWD
