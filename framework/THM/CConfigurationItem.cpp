#include "framework/THM/CConfigurationItem.h"

#include "platform/PlatformThread.h"
#include "serialisation/SERI/AddSimple.h"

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

void CConfigurationItem::serialize(SERI::ISerContext& context)
{
    // Before and after the attributes: see NOTE 1.
    m_shareable = false;
    SERI::addSimple(context, "Priority", m_priority);
    SERI::addSimple(context, "Shareable", m_shareable);
    SERI::addSimple(context, "StackSize", m_stackSize);
    SERI::addSimple(context, "EventQueueSize", m_eventQueueSize);
    m_shareable = false;
    // See NOTE 2.
    if (m_eventQueueSize == 0) {
        m_eventQueueSize = kDefaultEventQueueSize;
    }
}

} // namespace THM

// NOTE 1: The thread manager puts every owner on a working thread of its own; a shared thread
// would serialise owners that expect to run side by side. So the file's "Shareable" is read (the
// attribute is mandatory) and then dropped, and writing always puts 0 down.
//
// NOTE 2: In the configuration file an event-queue size of 0 means the default size, 100. Handed
// on unchanged it would give the thread a queue with a single slot, and a full event queue stops
// the machine.
