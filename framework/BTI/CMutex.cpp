#include "framework/BTI/CMutex.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"

namespace BTI {

CMutex::CMutex() : m_mutex(FwOsServiceFactory::instance().createMutex()) {}

CMutex::~CMutex() = default;

void CMutex::lock()
{
    if (m_mutex != nullptr) {
        m_mutex->lock();
    }
}

void CMutex::unlock()
{
    if (m_mutex != nullptr) {
        m_mutex->unlock();
    }
}

} // namespace BTI
