/*
 * Publishes the controller pointer with release and reads it with acquire, so a reader sees the
 * controller's earlier construction.
 */
#include "messaging/TCSI/ITraceController.h"

#include <atomic>

namespace TCSI {

namespace {
std::atomic<ITraceController*> g_controller{nullptr};
} // namespace

ITraceController* getTraceController()
{
    return g_controller.load(std::memory_order_acquire);
}

void setTraceController(ITraceController* controller)
{
    g_controller.store(controller, std::memory_order_release);
}

} // namespace TCSI
