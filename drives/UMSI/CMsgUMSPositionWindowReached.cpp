#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include "drives/UMSI/UmsiTrace.h"
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/MsgClassDefinition.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <vector>

namespace UMSI {

MSGI_DEFINE_MESSAGE(CMsgUMSPositionWindowReached, 288)

namespace {

// Reports handed over later than this are traced (µs).
constexpr std::int64_t kReportDelayTraceUs = 10000;

} // namespace

void CMsgUMSPositionWindowReached::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "WindowName", m_windowName);
    SERI::addSimple(context, "InWindow", m_inWindow);
    SERI::addSimple(context, "Direction", m_direction);
    SERI::addSimple(context, "WindowTimeUs", m_windowTimeUs);
}

CMsgUMSPositionWindowReached::CWindowManager& CMsgUMSPositionWindowReached::getWindowManager()
{
    // Made on first use, so that its sender is made on a thread that sends; see NOTE 1.
    static CWindowManager* manager = new CWindowManager();
    return *manager;
}

bool CMsgUMSPositionWindowReached::deliver(MSGI::IMsgReceiverList&, ReceiverKey key)
{
    return getWindowManager().deliver(this, key);
}

std::uint32_t CMsgUMSPositionWindowReached::getReceiverCount(const std::string& windowName)
{
    return getWindowManager().getReceiverCount(windowName);
}

void CMsgUMSPositionWindowReached::onDispatch()
{
    const std::int64_t delayUs = getElapsedTime();
    if (delayUs > kReportDelayTraceUs && g_umsiTrace.isEnabled(TCSI::kTraceInfo)) {
        const std::string text =
            "CMsgUMSPositionWindowReached: " + m_windowName + " delayed: " + std::to_string(delayUs / 1000) + " ms";
        g_umsiTrace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryIn, text.c_str());
    }
}

// ---- Window manager --------------------------------------------------------------------------

CMsgUMSPositionWindowReached::CWindowManager::CWindowManager() = default;

CMsgUMSPositionWindowReached::CWindowManager::~CWindowManager() = default;

void CMsgUMSPositionWindowReached::CWindowManager::registerReceiver(const std::string& windowName,
                                                                    MSGI::IMsgReceiver* receiver)
{
    CWindow2ReceiverList* list = nullptr;
    bool first = false;
    {
        BTI::CMutexGuard guard(getClassChannel().getMutex());
        std::unique_ptr<CWindow2ReceiverList>& entry = m_windows[windowName];
        if (!entry) {
            entry = std::make_unique<CWindow2ReceiverList>(windowName);
        }
        list = entry.get();
        list->getReceivers().addReceiver(receiver);
        first = list->getReceivers().getCount() == 1;
    }
    // Lists live until the program ends, so the pointer stays good outside the lock.
    if (first) {
        CMsgUMSPositionRegisterWindowSender::send(windowName, true, static_cast<void*>(list));
    } else {
        list->replayState(receiver);
    }
}

void CMsgUMSPositionWindowReached::CWindowManager::unregisterReceiver(const std::string& windowName,
                                                                      MSGI::IMsgReceiver* receiver)
{
    std::vector<CWindow2ReceiverList*> emptied;
    {
        BTI::CMutexGuard guard(getClassChannel().getMutex());
        auto found = m_windows.find(windowName);
        if (found != m_windows.end()) {
            found->second->getReceivers().removeReceiver(receiver);
            if (found->second->getReceivers().getCount() == 0) {
                emptied.push_back(found->second.get());
            }
        } else if (windowName.empty()) {
            for (auto& [name, list] : m_windows) {
                list->getReceivers().removeReceiver(receiver);
                if (list->getReceivers().getCount() == 0) {
                    emptied.push_back(list.get());
                }
            }
        }
    }
    for (CWindow2ReceiverList* list : emptied) {
        CMsgUMSPositionRegisterWindowSender::send(list->getName(), false, static_cast<void*>(list));
    }
}

bool CMsgUMSPositionWindowReached::CWindowManager::deliver(CMsgUMSPositionWindowReached* message, ReceiverKey key)
{
    CWindow2ReceiverList* list = message->getReceiverList();
    if (list == nullptr) {
        auto found = m_windows.find(message->getWindowName());
        if (found == m_windows.end()) {
            return false;
        }
        list = found->second.get();
    }
    // More reports waiting than receivers can take: the receivers do not keep up. Traced, and
    // delivery goes on; see NOTE 2.
    if (getPool().getUsedCount() > getClassChannel().getReceiverCount()) {
        g_umsiTrace.lineIn(TCSI::kTraceError, TCSI::kCategoryIn,
                           "There are more Messages Pending than Receivers registered");
    }
    if (message->m_replay) {
        // Sent once the mutex under which its state was read had been released: a report to all
        // that came between reached the joining receiver first, and the replay must neither
        // follow it there nor put the window's last report back for the receivers that join later.
        if (message->m_replayOfReport != list->getReportsToAll()) {
            return true;
        }
        return list->getReceivers().deliver(message, key);
    }
    list->setState(message->getDirection(), message->isInWindow(), message->getWindowTimeUs());
    if (key == 0) {
        list->noteReportToAll();
    }
    return list->getReceivers().deliver(message, key);
}

std::uint32_t CMsgUMSPositionWindowReached::CWindowManager::getReceiverCount(const std::string& windowName)
{
    BTI::CMutexGuard guard(getClassChannel().getMutex());
    auto found = m_windows.find(windowName);
    return found == m_windows.end() ? 0 : found->second->getReceivers().getCount();
}

void CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList::setState(std::int32_t direction, bool inWindow,
                                                                                  std::int32_t windowTimeUs)
{
    m_direction = direction;
    m_inWindow = inWindow;
    m_windowTimeUs = windowTimeUs;
    m_valid = true;
}

void CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList::replayState(MSGI::IMsgReceiver* receiver)
{
    bool valid = false;
    bool inWindow = false;
    std::int32_t direction = 0;
    std::int32_t windowTimeUs = 0;
    std::uint64_t reportsToAll = 0;
    {
        BTI::CMutexGuard guard(getClassChannel().getMutex());
        valid = m_valid;
        inWindow = m_inWindow;
        direction = m_direction;
        windowTimeUs = m_windowTimeUs;
        reportsToAll = m_reportsToAll;
    }
    if (valid) {
        auto* replay = new CMsgUMSPositionWindowReached(m_name, inWindow, direction, windowTimeUs, this);
        replay->m_replay = true;
        replay->m_replayOfReport = reportsToAll;
        MSGI::IMsgSender::send(replay, receiver->getReceiver(), nullptr);
    }
}

// ---- Sender ----------------------------------------------------------------------------------

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::CMsgUMSPositionWindowReachedSender()
    : MSGI::IMsgSender(&CMsgUMSPositionWindowReached::getClassChannel())
{
}

bool CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::send(
    const std::string& windowName, bool inWindow, std::int32_t direction, std::int32_t windowTimeUs,
    ReceiverKey addressee, CWindowManager::CWindow2ReceiverList* receiverList)
{
    bool delivered = false;
    MSGI::IMsgSender::send(
        new CMsgUMSPositionWindowReached(windowName, inWindow, direction, windowTimeUs, receiverList), addressee,
        &delivered);
    return delivered;
}

// ---- Receiver --------------------------------------------------------------------------------

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::CMsgUMSPositionWindowReachedReceiver()
    : MSGI::IMsgReceiver(&CMsgUMSPositionWindowReached::getClassChannel())
{
}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::~CMsgUMSPositionWindowReachedReceiver()
{
    getWindowManager().unregisterReceiver("", this);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::registerWindow(const std::string& windowName,
                                                                                        std::uint32_t minTimeUs)
{
    getWindowManager().registerReceiver(windowName, this);
    if (minTimeUs != 0) {
        CMsgUMSPositionSetMinWindowTimeSender::send(minTimeUs, windowName, true);
    }
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::unregisterWindow(const std::string& windowName)
{
    getWindowManager().unregisterReceiver(windowName, this);
}

} // namespace UMSI

// NOTE 1: the manager is made once and never deleted: receivers that static objects own may
// leave their windows while the program ends, after the statics of this file are gone. Its
// sender binds to the thread of its first send, as every sender made off a framework thread does.
// NOTE 2: the pool of reports is the bound: an empty pool serves from the heap with its own
// report. A slow receiver is a fault to find, not a reason to stop the machine while it sews.
