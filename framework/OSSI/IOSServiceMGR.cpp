#include "framework/OSSI/IOSServiceMGR.h"

namespace OSSI {

namespace detail {
ServiceFunctions g_serviceFunctions;
} // namespace detail

namespace {
// Set once by the start-up before other threads run, cleared in the tear-down.
IOSServiceMGR* g_instance = nullptr;
} // namespace

IOSServiceMGR::IOSServiceMGR(const ServiceFunctions& functions)
{
    detail::g_serviceFunctions = functions;
}

IOSServiceMGR* IOSServiceMGR::instance()
{
    TCSI_ASSERT_AT(g_instance != nullptr, 100);
    return g_instance;
}

void IOSServiceMGR::setInstance(IOSServiceMGR* services)
{
    TCSI_ASSERT_AT(services != nullptr && g_instance == nullptr, 144);
    g_instance = services;
}

void IOSServiceMGR::deleteInstance()
{
    IOSServiceMGR* services = g_instance;
    g_instance = nullptr;
    delete services;
}

} // namespace OSSI

// NOTE 1: The destructor leaves the function table installed. The tear-down deletes the services
// last but one, before the framework stops its threads, and objects that end later (pooled
// blocks, reference counts, timers) still go through the wrappers. The functions therefore keep
// their state (the lock) for the whole process instead of in the services object.
