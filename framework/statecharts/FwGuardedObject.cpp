/*
 * Takes a mutex from the service factory at construction and deletes it at destruction; lock and
 * unlock do nothing when there is no mutex.
 */
#include "framework/statecharts/FwGuardedObject.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"

FwGuardedObject::FwGuardedObject()
{
    if (m_mutex == nullptr) {
        m_mutex = FwOsServiceFactory::instance().createMutex();
    }
}

FwGuardedObject::~FwGuardedObject()
{
    delete m_mutex;
}

void FwGuardedObject::lock()
{
    if (m_mutex != nullptr) {
        m_mutex->lock();
    }
}

void FwGuardedObject::unlock()
{
    if (m_mutex != nullptr) {
        m_mutex->unlock();
    }
}
