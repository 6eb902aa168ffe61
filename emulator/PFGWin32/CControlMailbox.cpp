/*
 * Gathers posts from other threads into one Mail until the window takes it. Each post adds its
 * part under the lock and calls wakeLocked, which signals only if m_news was still false; take
 * clears that flag, so the next post signals again. A request to quit has its own flag, which is
 * never cleared.
 */
#include "emulator/PFGWin32/CControlMailbox.h"

namespace PFGWin32 {

void CControlMailbox::postCreate(std::unique_ptr<COperatingItemControl> control)
{
    std::lock_guard lock(m_mutex);
    m_mail.posted.push_back({std::move(control), std::string()});
    wakeLocked();
}

void CControlMailbox::postEnableInput(const std::string& itemId)
{
    std::lock_guard lock(m_mutex);
    m_mail.posted.push_back({nullptr, itemId});
    wakeLocked();
}

void CControlMailbox::postValue(const std::string& itemId, double value)
{
    std::lock_guard lock(m_mutex);
    m_mail.values[itemId] = value;
    wakeLocked();
}

void CControlMailbox::postTypedInput(const std::string& itemId, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_mail.typedInputs.emplace_back(itemId, text);
    wakeLocked();
}

std::future<CControlMailbox::Picture> CControlMailbox::requestPicture()
{
    std::promise<Picture> promise;
    // The future must be fetched before the promise moves into the mail. It becomes ready when the
    // window answers; if the promise is destroyed unanswered, get throws a broken_promise error.
    std::future<Picture> result = promise.get_future();
    std::lock_guard lock(m_mutex);
    m_mail.pictures.push_back(std::move(promise));
    wakeLocked();
    return result;
}

std::future<std::uint64_t> CControlMailbox::requestIdleReport()
{
    std::promise<std::uint64_t> promise;
    std::future<std::uint64_t> result = promise.get_future();
    std::lock_guard lock(m_mutex);
    m_mail.idleReports.push_back(std::move(promise));
    wakeLocked();
    return result;
}

CControlMailbox::Mail CControlMailbox::take()
{
    Mail mail;
    std::lock_guard lock(m_mutex);
    // The swap leaves an empty Mail behind. Clearing m_news under the same lock keeps a post from
    // slipping in between and losing its wake-up.
    std::swap(mail, m_mail);
    m_news = false;
    return mail;
}

bool CControlMailbox::waitForNews(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so news posted earlier returns at once, and a
    // spurious wake-up does not end the wait.
    return m_newsArrived.wait_for(lock, timeout, [this] { return m_news || m_quit; });
}

void CControlMailbox::setWakeHook(std::function<void()> hook)
{
    // The hook that is replaced ends after the lock is released.
    std::function<void()> replaced = std::move(hook);
    std::lock_guard lock(m_mutex);
    std::swap(replaced, m_wakeHook);
}

void CControlMailbox::requestQuit()
{
    std::lock_guard lock(m_mutex);
    m_quit = true;
    // Signals directly, since wakeLocked would stay silent while earlier news is still untaken.
    m_newsArrived.notify_all();
    if (m_wakeHook) {
        m_wakeHook();
    }
}

bool CControlMailbox::isQuitRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_quit;
}

void CControlMailbox::wakeLocked()
{
    if (m_news) {
        return;
    }
    m_news = true;
    m_newsArrived.notify_all();
    if (m_wakeHook) {
        // The hook runs with m_mutex held, which is not recursive, so it must not call back into
        // the mailbox.
        m_wakeHook();
    }
}

} // namespace PFGWin32
