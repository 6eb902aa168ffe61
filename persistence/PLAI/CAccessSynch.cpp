/*
 * Stores an answer in two atomics, then signals the semaphore on which the waiting thread blocks.
 */
#include "persistence/PLAI/CAccessSynch.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PLAI {

CAccessSynch::CAccessSynch() : m_semaphore(FwOsServiceFactory::instance().createSemaphore(0, 0, 1, nullptr))
{
    TCSI_ASSERT(m_semaphore != nullptr);
}

CAccessSynch::~CAccessSynch()
{
    delete m_semaphore;
}

void CAccessSynch::receiveData(std::uintptr_t value)
{
    // Data and status are set before the signal, because the waiter may read both as soon as it
    // wakes.
    m_data.store(value);
    m_status.store(value != 0 ? kStatusSuccess : kStatusFailure);
    m_semaphore->signal();
}

void CAccessSynch::receiveStatus(std::uint32_t status)
{
    m_status.store(status);
    m_semaphore->signal();
}

void CAccessSynch::wait()
{
    m_semaphore->wait(-1);
}

} // namespace PLAI
