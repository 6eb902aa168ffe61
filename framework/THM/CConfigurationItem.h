#pragma once
// One entry of the thread configuration: the priority number, stack size and event-queue size
// with which a thread owner's thread runs. Read from "ThreadOwnerData.xml" as the serialisable
// class "THM::ConfigurationItem", or made by the thread manager from an owner's own defaults.
// Items are never shareable, whatever the wish. Numbers read outside their ranges give way to the
// defaults (checkRanges). Owned by the thread manager's table.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace THM {

class CConfigurationItem : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "THM::ConfigurationItem";
    // The event-queue size that stands in for 0 in the file and for owners without an entry.
    static constexpr std::uint32_t kDefaultEventQueueSize = 100;
    // The ranges of the numbers read (see NOTE 3 in the .cpp); the lower bound is 0 for each, and
    // an event-queue size of 0 stands for the default.
    static constexpr std::uint32_t kMaxPriority = 255;
    static constexpr std::uint32_t kMaxStackSize = 8u * 1024u * 1024u;
    static constexpr std::uint32_t kMaxEventQueueSize = 10000;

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

    // After reading: each number outside its range is replaced by its default (the event-queue
    // size by kDefaultEventQueueSize, the priority and the stack size by 0 until
    // takeOwnerDefaults gives the owner's own); the answer says what was out of range, one text
    // per number, naming the file's entry.
    std::vector<std::string> checkRanges(const std::string& entryName);
    // The owner's own priority and stack size take the place of those that checkRanges replaced;
    // the others stay.
    void takeOwnerDefaults(std::uint32_t priority, std::uint32_t stackSize);

    // SERI::IComplexType: "Priority", "Shareable", "StackSize" and "EventQueueSize", each
    // mandatory. The shareable value read is dropped and false is written; an event-queue size of
    // 0 becomes kDefaultEventQueueSize.
    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::uint32_t m_priority = 0;
    bool m_shareable = false;
    std::uint32_t m_stackSize = 0;
    std::uint32_t m_eventQueueSize = 0;
    bool m_configured = true;
    bool m_priorityFromOwner = false;
    bool m_stackSizeFromOwner = false;
    std::uint16_t m_objectId = 0;
};

} // namespace THM
