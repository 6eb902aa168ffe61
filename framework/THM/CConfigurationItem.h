#pragma once
// One entry of the thread configuration: the priority number, stack size and event-queue size
// with which a thread owner's thread runs. Items are never shareable, whatever the wish.
#include <cstdint>

namespace THM {

class CConfigurationItem {
public:
    // An item to be filled by the configuration reader: configured, all numbers 0.
    CConfigurationItem() = default;
    // A default item made from an owner's own values (the shareable wish is not kept).
    CConfigurationItem(std::uint32_t priority, bool shareableWish, bool configured, std::uint32_t stackSize,
                       std::uint32_t eventQueueSize);

    // The operating-system priority for a priority number (0 is the most urgent).
    static std::int32_t osPriorityOf(std::uint32_t priority);

    std::uint32_t getPriority() const { return m_priority; }
    std::int32_t getOsPriority() const { return osPriorityOf(m_priority); }
    std::uint32_t getStackSize() const { return m_stackSize; }
    std::uint32_t getEventQueueSize() const { return m_eventQueueSize; }
    bool isShareable() const { return m_shareable; }
    bool isConfigured() const { return m_configured; }

private:
    std::uint32_t m_priority = 0;
    bool m_shareable = false;
    std::uint32_t m_stackSize = 0;
    std::uint32_t m_eventQueueSize = 0;
    bool m_configured = true;
};

} // namespace THM
