/*
 * Keeps the registered hoop in one static pointer; deleteInstance clears it before deleting, so
 * the hoop's destructor already finds none registered.
 */
#include "machine/EBYI/IEbyHoop.h"

#include "messaging/TCSI/assertionFailed.h"

namespace EBYI {

namespace {
IEbyHoop* g_ebyHoop = nullptr;
} // namespace

IEbyHoop* IEbyHoop::getInstance()
{
    return g_ebyHoop;
}

void IEbyHoop::setInstance(IEbyHoop* hoop)
{
    TCSI_ASSERT_AT(hoop != nullptr && g_ebyHoop == nullptr, 68);
    g_ebyHoop = hoop;
}

void IEbyHoop::deleteInstance()
{
    IEbyHoop* hoop = g_ebyHoop;
    g_ebyHoop = nullptr;
    delete hoop;
}

} // namespace EBYI
