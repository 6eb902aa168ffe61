#include "io/IOPI/points/CExceptionHandlerRegistry.h"

#include "messaging/TCSI/assertionFailed.h"

namespace IOPI {

CExceptionHandlerRegistry& CExceptionHandlerRegistry::instance()
{
    static CExceptionHandlerRegistry registry;
    return registry;
}

void CExceptionHandlerRegistry::registerHandler(int index, Handler handler)
{
    TCSI_ASSERT(index >= 0 && index < kSlotCount);
    Handler empty = nullptr;
    m_handlers[index].compare_exchange_strong(empty, handler);
}

void CExceptionHandlerRegistry::callHandler(int index)
{
    TCSI_ASSERT(index >= 0 && index < kSlotCount);
    if (Handler handler = m_handlers[index].load()) {
        handler();
    }
}

CExceptionHandlerRegistry::CRegistrar::CRegistrar(int index, Handler handler)
{
    CExceptionHandlerRegistry::instance().registerHandler(index, handler);
}

} // namespace IOPI
