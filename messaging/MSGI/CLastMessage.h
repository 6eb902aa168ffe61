#pragma once
// The last delivered message of one class, kept class-wide for readers on any thread: the class's
// deliver stores each message (under the channel's mutex, where the channel calls it) and get
// hands out a counted pointer to it under the same mutex, so a reader always gets a whole message
// and keeps it alive while reading. Empty until the first delivery.
//
// Define it in the class's .cpp after MSGI_DEFINE_MESSAGE: statics of one file are destroyed in
// reverse order, so the kept message goes back to the pool before the pool itself goes.
// Replacing the kept message may free the previous one under the channel's mutex; the message
// classes that keep one have destructors that free nothing but their pool block. The framework's
// end forgets the kept message (CLastKept).
#include "framework/BTI/CMutexGuard.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/CLastKept.h"
#include "messaging/MSGI/IMsgChannel.h"

#include <utility>

namespace MSGI {

template <class Message>
class CLastMessage : public CLastKept {
public:
    CLastMessage() = default;
    ~CLastMessage() = default;

    // From the class's deliver only (the channel holds its mutex there).
    void store(Message* message) { m_last = message; }

    // The last delivered message, or an empty pointer. Any thread.
    MMU::CRcPtr<Message> get() const
    {
        BTI::CMutexGuard guard(Message::getClassChannel().getMutex());
        return m_last;
    }

private:
    void forget() override
    {
        MMU::CRcPtr<Message> last;
        {
            BTI::CMutexGuard guard(Message::getClassChannel().getMutex());
            last = std::move(m_last);
        }
    }

    MMU::CRcPtr<Message> m_last;
};

} // namespace MSGI

// Declares, inside a message class, the keeping of its last delivered message: deliver keeps the
// message (under the channel's mutex, so also when no receiver takes it) before handing it to the
// receivers, and the static getLast answers it (empty before the first delivery; any thread).
#define MSGI_KEEPS_LAST_MESSAGE(Class)                                                                                 \
    bool deliver(::MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;                                       \
    static ::MMU::CRcPtr<Class> getLast();

// Defines what MSGI_KEEPS_LAST_MESSAGE declares; in the class's .cpp, in its namespace, after
// MSGI_DEFINE_MESSAGE (see the head comment on the order).
#define MSGI_DEFINE_LAST_MESSAGE(Class)                                                                                \
    namespace {                                                                                                        \
    ::MSGI::CLastMessage<Class> g_##Class##Last;                                                                       \
    }                                                                                                                  \
    bool Class::deliver(::MSGI::IMsgReceiverList& receivers, ReceiverKey key)                                          \
    {                                                                                                                  \
        g_##Class##Last.store(this);                                                                                   \
        return IMessage::deliver(receivers, key);                                                                      \
    }                                                                                                                  \
    ::MMU::CRcPtr<Class> Class::getLast()                                                                              \
    {                                                                                                                  \
        return g_##Class##Last.get();                                                                                  \
    }
