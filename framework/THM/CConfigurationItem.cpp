#include "framework/THM/CConfigurationItem.h"

#include "platform/PlatformThread.h"

namespace THM {

CConfigurationItem::CConfigurationItem(std::uint32_t priority, bool, bool configured, std::uint32_t stackSize,
                                       std::uint32_t eventQueueSize)
    : m_priority(priority), m_shareable(false), m_stackSize(stackSize), m_eventQueueSize(eventQueueSize),
      m_configured(configured)
{
}

std::int32_t CConfigurationItem::osPriorityOf(std::uint32_t priority)
{
    struct Band {
        std::uint32_t upTo;
        std::int32_t osPriority;
    };
    static constexpr Band kBands[] = {
        {10, platform::kPriorityHighest},     {20, platform::kPriorityAboveNormal},
        {26, platform::kPriorityNormal},      {28, platform::kPriorityBelowNormal},
        {30, platform::kPriorityLowest},
    };
    for (const Band& band : kBands) {
        if (priority <= band.upTo) {
            return band.osPriority;
        }
    }
    return platform::kPriorityIdle;
}

} // namespace THM
