/*
 * Keeps one process-wide table from action names to creators and makes actions through it.
 * Registration has to come before create, which looks the name up and hands the arguments to the
 * creator. Whatever the creator answers, null included, is passed on unchanged.
 */
#include "ui/UICI/CUIActionFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/UICITrace.h"

#include <functional>
#include <map>

namespace UICI {

namespace {

std::map<std::string, CUIActionFactory::Creator, std::less<>>& uafCreators()
{
    // Built at the first call, so registrations made during static initialisation find it ready.
    static std::map<std::string, CUIActionFactory::Creator, std::less<>> creators;
    return creators;
}

} // namespace

void CUIActionFactory::registerCreator(const std::string& name, Creator creator)
{
    TCSI_ASSERT(creator != nullptr);
    uafCreators()[name] = creator;
}

bool CUIActionFactory::isRegistered(std::string_view name)
{
    return uafCreators().find(name) != uafCreators().end();
}

IUIAction* CUIActionFactory::create(std::string_view name, const Arguments& arguments)
{
    const auto found = uafCreators().find(name);
    if (found == uafCreators().end()) {
        const std::string text = "CUIActionFactory: no action is named \"" + std::string(name) + "\"";
        g_trace.line(TCSI::kTraceError, text.c_str());
        return nullptr;
    }
    return found->second(arguments);
}

void CUIActionFactory::clear()
{
    uafCreators().clear();
}

} // namespace UICI
