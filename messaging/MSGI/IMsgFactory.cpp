/*
 * Builds messages from a table that maps class names to creators. Both factories end in
 * createMessage and differ only in the flag it hands to the creator. The not-pooled one has no
 * table of its own but goes through the singleton, so one registration serves both.
 */
#include "messaging/MSGI/IMsgFactory.h"

#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/MsgiTrace.h"

namespace MSGI {

IMsgFactory* IMsgFactory::getInstance()
{
    static IMsgFactory factory;
    return &factory;
}

void IMsgFactory::registerCreator(const std::string& className, Creator creator)
{
    m_creators[className] = creator;
}

IMsgFactory::Creator IMsgFactory::getCreator(const std::string& className) const
{
    auto found = m_creators.find(className);
    return found != m_creators.end() ? found->second : nullptr;
}

std::unique_ptr<SERI::IComplexType> IMsgFactory::create(const char* typeName)
{
    return createMessage(typeName, true);
}

std::unique_ptr<SERI::IComplexType> IMsgFactory::createMessage(const char* typeName, bool pooled) const
{
    // A null name is replaced before the lookup, because getCreator takes a std::string, which
    // must not be built from a null pointer.
    const char* name = typeName != nullptr ? typeName : "";
    if (Creator creator = getCreator(name)) {
        return std::unique_ptr<SERI::IComplexType>(creator(pooled));
    }
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "MSGI::IMsgFactory: no class creator registered for class: ", name);
    }
    return nullptr;
}

IMsgFactory::IMsgFactoryNotPooled* IMsgFactory::IMsgFactoryNotPooled::getInstance()
{
    static IMsgFactoryNotPooled factory;
    return &factory;
}

std::unique_ptr<SERI::IComplexType> IMsgFactory::IMsgFactoryNotPooled::create(const char* typeName)
{
    return IMsgFactory::getInstance()->createMessage(typeName, false);
}

} // namespace MSGI
