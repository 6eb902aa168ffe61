/*
 * Obtains the OS message queue from the service factory and deletes it with the object.
 */
#include "framework/statecharts/FwEventQueue.h"

#include "framework/statecharts/FwOsServiceFactory.h"

FwEventQueue::FwEventQueue(bool growable, std::uint32_t size)
    : m_queue(FwOsServiceFactory::instance().createMessageQueue(growable, size))
{
}

FwEventQueue::~FwEventQueue()
{
    delete m_queue;
}
