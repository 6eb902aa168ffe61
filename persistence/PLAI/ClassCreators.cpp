/*
 * Keeps one table for the whole process from upper-cased class name to maker, so registration and
 * lookup meet whatever case their callers use.
 */
#include "persistence/PLAI/ClassCreators.h"

#include "framework/BTI/TextUtilities.h"

#include <map>

namespace PLAI {

namespace {

std::map<std::string, SERI::ComplexTypeCreator>& creators()
{
    // Built on first use, so a registration during another file's static initialisation finds the
    // table ready.
    static std::map<std::string, SERI::ComplexTypeCreator> table;
    return table;
}

// The class catalog keeps its class names in upper case.
std::string keyOf(std::string className)
{
    BTI::toUpperCase(className);
    return className;
}

} // namespace

bool registerClassCreator(const std::string& className, SERI::ComplexTypeCreator creator)
{
    return creator != nullptr && creators().emplace(keyOf(className), creator).second;
}

SERI::ComplexTypeCreator findClassCreator(const std::string& className)
{
    const auto found = creators().find(keyOf(className));
    return found != creators().end() ? found->second : nullptr;
}

} // namespace PLAI
