/*
 * Keeps a table from class name to creator function and makes commands through it. create forwards
 * to createCmd, which looks the name up with getCreator, so both trace an unknown name and return
 * null.
 */
#include "commands/CMDI/core/ICmdFactory.h"

#include "commands/CMDI/core/CmdiTrace.h"
#include "commands/CMDI/core/ICmd.h"
#include "messaging/TCSI/assertionFailed.h"

namespace CMDI {

ICmdFactory* ICmdFactory::getInstance()
{
    static ICmdFactory factory;
    return &factory;
}

void ICmdFactory::registerCreator(const std::string& className, Creator creator)
{
    TCSI_ASSERT(creator != nullptr);
    m_creators[className] = creator;
}

ICmdFactory::Creator ICmdFactory::getCreator(const std::string& className) const
{
    auto found = m_creators.find(className);
    return found != m_creators.end() ? found->second : nullptr;
}

std::unique_ptr<ICmd> ICmdFactory::createCmd(const char* className) const
{
    // A null name is replaced first, because constructing getCreator's std::string parameter from
    // a null pointer is undefined behaviour.
    const char* name = className != nullptr ? className : "";
    if (Creator creator = getCreator(name)) {
        return creator();
    }
    if (g_trace.isEnabled(TCSI::kTraceError)) {
        g_trace.line(TCSI::kTraceError, "CMDI::ICmdFactory: no class creator registered for class: ", name);
    }
    return nullptr;
}

std::unique_ptr<SERI::IComplexType> ICmdFactory::create(const char* typeName)
{
    return createCmd(typeName);
}

} // namespace CMDI
