/*
 * Forwards the kit's calls to the UI thread, which must outlive this queue because the destructor
 * still calls it.
 */
#include "ui/UUII/CUUIGkMessageQueue.h"

#include "ui/UUII/CUUIWinThread.h"

namespace UUII {

CUUIGkMessageQueue::CUUIGkMessageQueue(CUUIWinThread* thread) : m_thread(thread)
{
    m_thread->setKitTimerQueue(this);
}

CUUIGkMessageQueue::~CUUIGkMessageQueue()
{
    // Clears the thread's pointer too, so no later tick calls this object.
    m_thread->setKitTimerQueue(nullptr);
}

void CUUIGkMessageQueue::Push(const GkMessage& message)
{
    m_thread->postGkMessage(&message);
}

void CUUIGkMessageQueue::Receive(GkMessage& message)
{
    m_thread->runEventLoop(&message);
}

void CUUIGkMessageQueue::Fold(const GkMessage& message)
{
    m_thread->foldGkMessage(&message);
}

void CUUIGkMessageQueue::Purge(const GkThing* target)
{
    m_thread->purgeGkMessages(target);
}

} // namespace UUII
