/*
 * Maps type names to creator functions in one process-wide map. Registration asserts on
 * programming errors, while create answers an unknown name with a trace and null.
 */
#include "serialisation/SERI/CGlobalFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/SeriTrace.h"

#include <string_view>

namespace SERI {

CGlobalFactory& CGlobalFactory::instance()
{
    // Built on the first call, so registrations made by static initialisers in other files find it
    // ready in whatever order they run.
    static CGlobalFactory factory;
    return factory;
}

bool CGlobalFactory::registerCreator(const char* typeName, ComplexTypeCreator creator)
{
    TCSI_ASSERT(creator != nullptr);
    instance().registerClassCreator(typeName, creator);
    return true;
}

void CGlobalFactory::registerClassCreator(const char* typeName, ComplexTypeCreator creator)
{
    TCSI_ASSERT(typeName != nullptr && creator != nullptr);
    bool inserted = m_creators.emplace(typeName, creator).second;
    TCSI_ASSERT(inserted);
}

std::unique_ptr<IComplexType> CGlobalFactory::create(const char* typeName)
{
    // The map's transparent comparator finds the string_view without building a std::string. Null
    // is sorted out first, because a string_view must not be made from it.
    auto found = typeName != nullptr ? m_creators.find(std::string_view(typeName)) : m_creators.end();
    if (found == m_creators.end()) {
        // The name comes from outside input: refused, never the end of the process.
        g_trace.line(TCSI::kTraceError, "SERI::CGlobalFactory: no class creator registered for class: ",
                     typeName != nullptr ? typeName : "");
        return nullptr;
    }
    return found->second();
}

} // namespace SERI
