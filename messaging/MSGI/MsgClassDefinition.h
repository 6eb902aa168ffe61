/*
 * Supplies the storage, creation and lookup code that a message class needs, as one macro expanded
 * after the complete class definition. A pooled message takes its block from the class's static
 * pool, an unpooled one from the global heap, and both leave through the class's operator delete,
 * which hands the block to the pool. The pool and the channel sit in an unnamed namespace, so
 * other files reach them only through getPool and getClassChannel. The factory can create the
 * class by name only after registerClass has run, and the macro does not call it.
 */
#pragma once
// The definition half of a message class (see MsgClass.h): include it in the class's .cpp only
// and use MSGI_DEFINE_MESSAGE in the class's namespace, once. It makes the class's pool of
// poolBlocks blocks and its channel as static objects of that file, and defines the members that
// MSGI_MESSAGE declares, except serialize.
#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSGI/IMsgChannel.h"
#include "messaging/MSGI/IMsgFactory.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"

#include <new>

// Class must be a plain, unqualified name, because it is pasted into identifiers:
// MSGI_DEFINE_MESSAGE(Foo, 8) makes g_FooPool with 8 blocks of sizeof(Foo), and g_FooChannel. The
// size check in operator new stops a larger derived class from overrunning a block. In
// createMessage, plain new picks the class's operator new, while ::new reaches the global
// placement form, which the class's own operator new hides; setPooled(false) then marks the
// message as not from the pool. Comments inside the macro need the block form, since a line
// comment would swallow every continued line after it.
#define MSGI_DEFINE_MESSAGE(Class, poolBlocks)                                                                         \
    namespace {                                                                                                        \
    ::MMU::CUntypedMemPool g_##Class##Pool(poolBlocks, sizeof(Class), Class::kClassName,                               \
                                           ::MMU::CUntypedMemPool::Use::messages);                                     \
    ::MSGI::IMsgChannel g_##Class##Channel(Class::kClassName);                                                         \
    }                                                                                                                  \
    void* Class::operator new(std::size_t size)                                                                        \
    {                                                                                                                  \
        TCSI_ASSERT(size == sizeof(Class));                                                                            \
        return g_##Class##Pool.allocate();                                                                             \
    }                                                                                                                  \
    /* The pool gives a block of its own back to itself and any other to the heap. */                                  \
    void Class::operator delete(void* block)                                                                           \
    {                                                                                                                  \
        g_##Class##Pool.deallocate(block);                                                                             \
    }                                                                                                                  \
    ::MSGI::IMessage* Class::createMessage(bool pooled)                                                                \
    {                                                                                                                  \
        if (pooled) {                                                                                                  \
            return new Class();                                                                                        \
        }                                                                                                              \
        Class* message = ::new (::operator new(sizeof(Class))) Class();                                                \
        message->setPooled(false);                                                                                     \
        return message;                                                                                                \
    }                                                                                                                  \
    void Class::registerClass()                                                                                        \
    {                                                                                                                  \
        ::MSGI::IMsgFactory::getInstance()->registerCreator(kClassName, &Class::createMessage);                        \
    }                                                                                                                  \
    std::uint32_t Class::getReceiverCount()                                                                            \
    {                                                                                                                  \
        return g_##Class##Channel.getReceiverCount();                                                                  \
    }                                                                                                                  \
    std::uint32_t Class::getSenderCount()                                                                              \
    {                                                                                                                  \
        return g_##Class##Channel.getSenderCount();                                                                    \
    }                                                                                                                  \
    ::MSGI::IMsgChannel& Class::getClassChannel()                                                                      \
    {                                                                                                                  \
        return g_##Class##Channel;                                                                                     \
    }                                                                                                                  \
    ::MMU::CUntypedMemPool& Class::getPool()                                                                           \
    {                                                                                                                  \
        return g_##Class##Pool;                                                                                        \
    }                                                                                                                  \
    Class::~Class() = default;                                                                                         \
    const char* Class::getName() const                                                                                 \
    {                                                                                                                  \
        return kClassName;                                                                                             \
    }                                                                                                                  \
    ::MSGI::IMsgChannel* Class::getChannel() const                                                                     \
    {                                                                                                                  \
        return &g_##Class##Channel;                                                                                    \
    }
