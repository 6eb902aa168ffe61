#include "emulator/PFGWin32/CControlMailbox.h"

namespace PFGWin32 {

void CControlMailbox::postCreate(std::unique_ptr<COperatingItemControl> control)
{
    std::lock_guard lock(m_mutex);
    m_mail.posted.push_back({std::move(control), std::string()});
}

void CControlMailbox::postEnableInput(const std::string& itemId)
{
    std::lock_guard lock(m_mutex);
    m_mail.posted.push_back({nullptr, itemId});
}

void CControlMailbox::postValue(const std::string& itemId, double value)
{
    std::lock_guard lock(m_mutex);
    m_mail.values[itemId] = value;
}

void CControlMailbox::postTypedInput(const std::string& itemId, const std::string& text)
{
    std::lock_guard lock(m_mutex);
    m_mail.typedInputs.emplace_back(itemId, text);
}

std::future<bool> CControlMailbox::requestScreenshot(const std::string& path)
{
    std::promise<bool> promise;
    std::future<bool> result = promise.get_future();
    std::lock_guard lock(m_mutex);
    m_mail.screenshots.emplace_back(path, std::move(promise));
    return result;
}

CControlMailbox::Mail CControlMailbox::take()
{
    Mail mail;
    std::lock_guard lock(m_mutex);
    std::swap(mail, m_mail);
    return mail;
}

void CControlMailbox::requestQuit()
{
    std::lock_guard lock(m_mutex);
    m_quit = true;
}

bool CControlMailbox::isQuitRequested() const
{
    std::lock_guard lock(m_mutex);
    return m_quit;
}

} // namespace PFGWin32
