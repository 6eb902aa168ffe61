#pragma once
// Creates messages by class name: script commands, the message gateway on the PC link and the
// generated UI screens name a message class, and a reader fills the new message. The pooled
// factory takes the memory from the class's pool, the not-pooled one (for messages kept long)
// from the global allocator; both use one table. The table fills during start-up on the start-up
// thread and is only read afterwards, by any thread, without a lock.
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <map>
#include <memory>
#include <string>

namespace MSGI {

class IMessage;

class IMsgFactory : public SERI::IComplexTypeFactory {
public:
    // Makes a new message with reference count 0: from the class's pool when pooled is true,
    // from the global allocator otherwise.
    using Creator = IMessage* (*)(bool pooled);

    class IMsgFactoryNotPooled : public SERI::IComplexTypeFactory {
    public:
        static IMsgFactoryNotPooled* getInstance();
        // As IMsgFactory::create, with the message's memory from the global allocator.
        std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;
    };

    static IMsgFactory* getInstance();

    // A second registration of a name replaces the first.
    void registerCreator(const std::string& className, Creator creator);
    // The creator, or null for a name never registered (no trace).
    Creator getCreator(const std::string& className) const;
    // A new pooled message of the class. The name comes from outside input: an unknown one is
    // traced at Error on "MSGI" and answered with null. Deleting the object through the pointer
    // frees the message; to send or keep it counted, take it out of the pointer first.
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

private:
    std::unique_ptr<SERI::IComplexType> createMessage(const char* typeName, bool pooled) const;

    std::map<std::string, Creator> m_creators;
};

} // namespace MSGI
