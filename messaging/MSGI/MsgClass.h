#pragma once
// The declaration half of a message class. Every typed message follows one pattern: a class
// CMsg<PKG><Name> derived from MSGI::IMessage with its fields, a pool and a channel of its own
// (both named after the class), a creator registered with the message factory, and two nested
// classes, the sender CMsg<PKG><Name>Sender and the receiver CMsg<PKG><Name>Receiver with the
// pure handler. MSGI_MESSAGE declares all of that inside the class; the class adds its
// constructors, getters and fields. In the class's .cpp, MSGI_DEFINE_MESSAGE (MsgClassDefinition.h)
// defines it, and serialize declares the attributes:
//
//     // CMsgPARLimit.h
//     class CMsgPARLimit : public MSGI::IMessage {
//         MSGI_MESSAGE(CMsgPARLimit, onMsgPARLimit)
//     public:
//         CMsgPARLimit() = default;
//         explicit CMsgPARLimit(std::int32_t limit) : m_limit(limit) {}
//         std::int32_t getLimit() const { return m_limit; }
//     private:
//         std::int32_t m_limit = 0;
//     };
//
//     // CMsgPARLimit.cpp
//     MSGI_DEFINE_MESSAGE(CMsgPARLimit, 8)
//     void CMsgPARLimit::serialize(SERI::ISerContext& context) { SERI::addSimple(context, "Limit", m_limit); }
//
// The sender's send takes what the class's constructor takes (or a message built already); the
// message it builds has no reference, so the channel decides its life. A component that wants the message derives from
// the nested receiver and implements the handler, which runs on the component's thread.
//
// A class whose sender or receiver needs more than the standard ones (receivers that subscribe to
// a part of the channel, senders with several ways to build the message) uses
// MSGI_MESSAGE_CORE instead and declares its own nested CMsg<PKG><Name>Sender, derived from
// MSGI::IMsgSender, and CMsg<PKG><Name>Receiver, derived from MSGI::IMsgReceiver with the pure
// handler; accept calls that handler.
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiver.h"
#include "messaging/MSGI/IMsgSender.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace MMU {
class CUntypedMemPool;
}

// Everything but the nested sender and receiver; leaves the class body in the public section.
#define MSGI_MESSAGE_CORE(Class, Handler)                                                                              \
public:                                                                                                                \
    static constexpr const char* kClassName = #Class;                                                                  \
    /* A size other than the class's stops the program; an empty pool serves from the heap. */                         \
    static void* operator new(std::size_t size);                                                                       \
    static void operator delete(void* block);                                                                          \
    /* A new message of the class with the default constructor, from the pool or the heap. */                          \
    static ::MSGI::IMessage* createMessage(bool pooled);                                                               \
    /* Registers createMessage with the message factory under the class name. */                                       \
    static void registerClass();                                                                                       \
    static std::uint32_t getReceiverCount();                                                                           \
    static std::uint32_t getSenderCount();                                                                             \
    static ::MSGI::IMsgChannel& getClassChannel();                                                                     \
    static ::MMU::CUntypedMemPool& getPool();                                                                          \
    ~Class() override;                                                                                                 \
    const char* getName() const override;                                                                              \
    void serialize(::SERI::ISerContext& context) override;                                                             \
    ::MSGI::IMsgChannel* getChannel() const override;                                                                  \
    void accept(::MSGI::IMsgReceiver* receiver) override                                                               \
    {                                                                                                                  \
        auto* typed = dynamic_cast<Class##Receiver*>(receiver);                                                        \
        TCSI_ASSERT(typed != nullptr); /* only the class's own receivers are on its channel */                         \
        typed->Handler(this);                                                                                          \
    }

// Leaves the class body in the public section.
#define MSGI_MESSAGE(Class, Handler)                                                                                   \
    MSGI_MESSAGE_CORE(Class, Handler)                                                                                  \
    class Class##Sender : public ::MSGI::IMsgSender {                                                                  \
    public:                                                                                                            \
        Class##Sender() : ::MSGI::IMsgSender(&Class::getClassChannel()) {}                                             \
        /* A message built already goes through the base's send. */                                                    \
        using ::MSGI::IMsgSender::send;                                                                                \
        /* Builds the message from the fields and sends it to every receiver; the serial number. */                    \
        template <class... Fields>                                                                                     \
        requires std::is_constructible_v<Class, Fields...> std::uint32_t send(Fields&&... fields)                      \
        {                                                                                                              \
            return ::MSGI::IMsgSender::send(new Class(std::forward<Fields>(fields)...), 0, nullptr);                   \
        }                                                                                                              \
        /* The same to the one receiver whose getReceiver is the key. */                                               \
        template <class... Fields>                                                                                     \
        requires std::is_constructible_v<Class, Fields...> std::uint32_t sendTo(::MSGI::IMessage::ReceiverKey key,     \
                                                                                Fields&&... fields)                    \
        {                                                                                                              \
            return ::MSGI::IMsgSender::send(new Class(std::forward<Fields>(fields)...), key, nullptr);                 \
        }                                                                                                              \
    };                                                                                                                 \
    class Class##Receiver : public ::MSGI::IMsgReceiver {                                                              \
    public:                                                                                                            \
        virtual void Handler(Class* message) = 0;                                                                      \
                                                                                                                       \
    protected:                                                                                                         \
        Class##Receiver() : ::MSGI::IMsgReceiver(&Class::getClassChannel()) {}                                         \
    };                                                                                                                 \
                                                                                                                       \
public:
