/*
 * Holds the process-wide pointer to the IO-point manager and supplies fallback bodies for the
 * registry calls. The two name queries return a shared constant, whereas looking up, registering
 * and unregistering end in an assertion.
 */
#include "io/IOPI/IIOPointMGR.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace IOPI {

namespace {
std::atomic<IIOPointMGR*> g_manager{nullptr};
// Has static lifetime because the name queries return a reference to it.
const std::string g_noName;
} // namespace

// The interface's own bodies: a registry that does not override them cannot serve.

const std::string& IIOPointMGR::getFirstIOPointName()
{
    return g_noName;
}

IIOPoint* IIOPointMGR::getIOPoint(const std::string&)
{
    TCSI_ASSERT(false);
    return nullptr;
}

const std::string& IIOPointMGR::getNextIOPointName()
{
    return g_noName;
}

void IIOPointMGR::registerIOPoint(const char*, IIOPoint*, bool)
{
    TCSI_ASSERT(false);
}

void IIOPointMGR::registerIOPoint(const char*, IIOPoint*)
{
    TCSI_ASSERT(false);
}

bool IIOPointMGR::unregisterIOPoint(const char*)
{
    TCSI_ASSERT(false);
    return false;
}

IIOPointMGR* IIOPointMGR::getInstance()
{
    return g_manager.load();
}

void IIOPointMGR::setInstance(IIOPointMGR* manager)
{
    TCSI_ASSERT(manager != nullptr);
    TCSI_ASSERT(g_manager.load() == nullptr);
    g_manager.store(manager);
}

void IIOPointMGR::deleteInstance()
{
    // The exchange takes the pointer out in one step before the delete: getInstance answers null
    // while the destructor runs, and of two concurrent calls only one gets the manager to delete.
    IIOPointMGR* manager = g_manager.exchange(nullptr);
    TCSI_ASSERT(manager != nullptr);
    delete manager;
}

} // namespace IOPI
