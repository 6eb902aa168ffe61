/*
 * Holds one process-wide pointer to the window data, which the constructor sets and the destructor
 * clears, and answers static questions through it.
 */
#include "drives/UMSI/IWindowData.h"

#include "messaging/TCSI/assertionFailed.h"

#include <atomic>

namespace UMSI {

namespace {
std::atomic<IWindowData*> g_windowData{nullptr};
} // namespace

IWindowData::IWindowData()
{
    IWindowData* none = nullptr;
    // The exchange succeeds on an empty slot only, so a second object leaves the first one
    // registered.
    const bool first = g_windowData.compare_exchange_strong(none, this);
    TCSI_ASSERT(first);
}

IWindowData::~IWindowData()
{
    IWindowData* self = this;
    // Clears the slot only if it holds this object, so the end of an unregistered second one
    // changes nothing.
    g_windowData.compare_exchange_strong(self, nullptr);
}

IWindowData* IWindowData::getInstance()
{
    return g_windowData.load();
}

bool IWindowData::getWindowOf(const std::string& windowName, std::int16_t& start, std::int16_t& stop)
{
    IWindowData* instance = getInstance();
    return instance != nullptr && instance->getWindow(windowName, start, stop);
}

std::int16_t IWindowData::getWindowLengthOf(const std::string& windowName)
{
    IWindowData* instance = getInstance();
    return instance != nullptr ? instance->getWindowLength(windowName) : static_cast<std::int16_t>(-1);
}

} // namespace UMSI
