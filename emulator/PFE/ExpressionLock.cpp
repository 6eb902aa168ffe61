#include "emulator/PFE/ExpressionLock.h"

#include "framework/BTI/CMutex.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace PFE {

namespace {

// A static object, made before the start-up as the channels are; the framework's mutexes are
// re-entrant.
BTI::CMutex g_lock;
// Guarded by g_lock: how deep the holder is nested, and what its outermost guard runs at the end.
int g_depth = 0;
std::vector<std::function<void()>> g_afterUnlock;
// The holder, for isHeldByThisThread; written by the holder only.
std::atomic<std::thread::id> g_holder{};

} // namespace

CExpressionLock::CExpressionLock()
{
    g_lock.lock();
    if (g_depth++ == 0) {
        g_holder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
}

CExpressionLock::~CExpressionLock()
{
    std::vector<std::function<void()>> actions;
    if (--g_depth == 0) {
        g_holder.store(std::thread::id(), std::memory_order_relaxed);
        actions.swap(g_afterUnlock);
    }
    g_lock.unlock();
    for (const std::function<void()>& action : actions) {
        action();
    }
}

void CExpressionLock::afterUnlock(std::function<void()> action)
{
    g_afterUnlock.push_back(std::move(action));
}

bool CExpressionLock::isHeldByThisThread()
{
    return g_holder.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

} // namespace PFE
