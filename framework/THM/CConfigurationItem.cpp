#include "framework/THM/CConfigurationItem.h"

#include "platform/PlatformThread.h"
#include "serialisation/SERI/AddSimple.h"

#include <vector>

namespace THM {

namespace {

// Whether the value is within 0..limit; when not, the text that says so is added to problems.
bool withinRange(const std::string& entryName, const char* attribute, std::uint32_t value, std::uint32_t limit,
                 const std::string& replacement, std::vector<std::string>& problems)
{
    if (value <= limit) {
        return true;
    }
    problems.push_back("ThreadOwnerData.xml: entry " + entryName + ": " + attribute + " " + std::to_string(value) +
                       " is outside 0.." + std::to_string(limit) + "; " + replacement + " is used");
    return false;
}

} // namespace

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
        {10, platform::kPriorityHighest},     {20, platform::kPriorityAboveNormal}, {26, platform::kPriorityNormal},
        {28, platform::kPriorityBelowNormal}, {30, platform::kPriorityLowest},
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

std::vector<std::string> CConfigurationItem::checkRanges(const std::string& entryName)
{
    std::vector<std::string> problems;
    if (!withinRange(entryName, "Priority", m_priority, kMaxPriority, "the owner's default priority", problems)) {
        m_priority = 0;
        m_priorityFromOwner = true;
    }
    if (!withinRange(entryName, "StackSize", m_stackSize, kMaxStackSize, "the owner's default stack size", problems)) {
        m_stackSize = 0;
        m_stackSizeFromOwner = true;
    }
    if (!withinRange(entryName, "EventQueueSize", m_eventQueueSize, kMaxEventQueueSize,
                     "the default size " + std::to_string(kDefaultEventQueueSize), problems)) {
        m_eventQueueSize = kDefaultEventQueueSize;
    }
    return problems;
}

void CConfigurationItem::takeOwnerDefaults(std::uint32_t priority, std::uint32_t stackSize)
{
    if (m_priorityFromOwner) {
        m_priority = priority;
        m_priorityFromOwner = false;
    }
    if (m_stackSizeFromOwner) {
        m_stackSize = stackSize;
        m_stackSizeFromOwner = false;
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
//
// NOTE 3: the file is outside input, and its numbers size what the start-up makes: the event
// queue's slots are allocated at once (8 bytes each, so 4294967295 of them would ask for 32 GiB
// where the machine's heap holds 44 000 000 bytes), and the stack is reserved when the thread is
// made. The ranges leave generous room above the factory data set, which uses priorities 0 to 30,
// stacks of 0 (the host's default) and 9192 bytes, and queues of 100: priority numbers go up to
// 255, the range of the real-time system's numbers (everything above 30 runs idle); a stack may
// take 8 MiB, the host's own default; a queue 10 000 events, so that even every one of the
// machine's 36 threads at the bound keeps its queues under 3 MB. A number outside its range is
// traced and the value that an owner without an entry would get takes its place, so that a bad
// file never stops the start.
