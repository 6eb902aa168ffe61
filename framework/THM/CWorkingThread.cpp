/*
 * Ties one framework thread to the owners that run on it. The constructor starts the thread and
 * attaches the first owner; addOwner and removeOwner then change the list, and each change renames
 * the thread. The class takes no lock itself, so the thread manager calls it under its own.
 */
#include "framework/THM/CWorkingThread.h"

#include "framework/OSSI/IOSServiceMGR.h"
#include "framework/THM/CConfigurationItem.h"
#include "framework/THMI/IThreadOwner.h"
#include "framework/statecharts/FwThread.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace THM {

CWorkingThread::CWorkingThread(THMI::IThreadOwner* owner, const CConfigurationItem& item)
    : m_shareable(item.isShareable()), m_osPriority(item.getOsPriority())
{
    m_thread = new FwThread(owner->getName(), m_osPriority, item.getStackSize(), item.getEventQueueSize(), true);
    m_thread->start();
    attach(owner);
}

CWorkingThread::~CWorkingThread()
{
    TCSI_ASSERT_AT(m_owners.empty(), 48);
}

std::uint32_t CWorkingThread::getOsThreadId() const
{
    return m_thread->getOsThreadId();
}

// Stack and queue size stay those the thread was created with. Only an abandoned thread takes the
// new item's priority.
void CWorkingThread::addOwner(THMI::IThreadOwner* owner, const CConfigurationItem& item)
{
    TCSI_ASSERT_AT(m_shareable, 54);
    m_shareable = item.isShareable();
    if (m_owners.empty()) {
        m_osPriority = item.getOsPriority();
        m_thread->setPriority(m_osPriority);
    }
    attach(owner);
}

void CWorkingThread::attach(THMI::IThreadOwner* owner)
{
    owner->setThread(m_thread);
    m_owners.push_back(owner);
    updateName();
}

void CWorkingThread::removeOwner(THMI::IThreadOwner* owner)
{
    auto found = std::find(m_owners.begin(), m_owners.end(), owner);
    TCSI_ASSERT_AT(found != m_owners.end(), 125);
    owner->setThread(nullptr);
    m_owners.erase(found);
    // Without this, the assertion in addOwner would stop the program when an owner takes over the
    // thread.
    if (m_owners.empty()) {
        // An abandoned thread may be taken over by the next owner.
        m_shareable = true;
    }
    updateName();
}

void CWorkingThread::updateName()
{
    if (m_owners.empty()) {
        OSSI::IOSServiceMGR::instance()->setThreadName(getOsThreadId(), "No Owner");
        return;
    }
    // The owners' names are joined in order of arrival: "A", then "B", gives "A_B".
    m_name = m_owners.front()->getName();
    for (std::size_t i = 1; i < m_owners.size(); ++i) {
        m_name += "_";
        m_name += m_owners[i]->getName();
    }
    OSSI::IOSServiceMGR::instance()->setThreadName(getOsThreadId(), m_name.c_str());
}

} // namespace THM
