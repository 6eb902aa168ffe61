/*
 * Opens message boxes on request and reports their results. A show message becomes an entry in
 * m_pending; showMessageBox then opens the box, puts it into m_waiting when the screen is full, or
 * drops it if it was closed first. openWaiting sends waiting boxes back through the event queue
 * with a place reserved, so that m_onScreen plus m_reserved stays within kMaxOnScreen. A close
 * message marks the entry and ends an open window, while showMessageBox takes the entry out. Boxes
 * asked for over the bus go their own way, without entries or limit.
 */
#include "ui/UICUtil/services/CUIMsgBusMsgBox.h"

#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UICUtil/UICUtilMsgBus.h"
#include "ui/UICI/IUIReactiveStates.h"

#include "messaging/MSBI/CMsgUIMessageBox.h"
#include "messaging/MSBI/CMsgUIMessageBoxResult.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace UICUtil {

namespace {
constexpr std::int32_t kMsgUIMessageBox = 36;
} // namespace

// The started state: also opens the boxes whose show was deferred.
class CUIMsgBusMsgBox_started : public UICI::IUIReactiveAndMsgHandler_started {
public:
    CUIMsgBusMsgBox_started(CUIMsgBusMsgBox& owner, FwState* parent, FwComponentState* root)
        : UICI::IUIReactiveAndMsgHandler_started(owner, parent, root), m_service(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        // The id test is what makes the cast below valid; other events go on to the base state.
        if (eventId == evUICUtilMessageBoxShow::kId) {
            m_service.showMessageBox(static_cast<evUICUtilMessageBoxShow*>(m_service.getCurrentEvent())->getMessage());
            return FwReactive::kConsumed;
        }
        return UICI::IUIReactiveAndMsgHandler_started::takeEvent(eventId);
    }

private:
    CUIMsgBusMsgBox& m_service;
};

CUIMsgBusMsgBox::CUIMsgBusMsgBox(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread)
{
    replaceStates(makeHandlerStates(
        {nullptr, nullptr, nullptr, [](UICI::IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState* root) {
             // The cast holds because this maker is installed only by the constructor of
             // CUIMsgBusMsgBox.
             auto& service = static_cast<CUIMsgBusMsgBox&>(owner);
             return static_cast<FwState*>(new CUIMsgBusMsgBox_started(service, ready, root));
         }}));
}

CUIMsgBusMsgBox::~CUIMsgBusMsgBox()
{
    // Boxes never finished, waiting ones included, still hold the reference taken in
    // onMsgUICMessageBoxShow.
    for (const std::unique_ptr<CBoxEntry>& entry : m_pending) {
        entry->message->release();
    }
}

void CUIMsgBusMsgBox::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Accepts the bus message that onMsgUIMessageBox answers.
    setAccepted(kMsgUIMessageBox, true);
    handle.reset();
}

void CUIMsgBusMsgBox::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

std::int32_t CUIMsgBusMsgBox::windowTypeOfBox(std::int32_t boxType)
{
    switch (boxType) {
    case 0:
        return 8;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 9;
    // Type 1 and unknown types share window type 0.
    default:
        return 0;
    }
}

std::int32_t CUIMsgBusMsgBox::windowTypeOfBusBox(std::int32_t busType)
{
    // -1 marks an unknown type, which onMsgUIMessageBox asserts against.
    return busType == 0 ? 0 : busType == 1 ? 2 : -1;
}

std::int32_t CUIMsgBusMsgBox::typedResult(std::int32_t windowResult)
{
    // Every result but a confirmation counts as refused, including the cancellation set by the
    // close handler.
    return windowResult == IUIWinMsgBox::kResultConfirmed ? UICI::eUICBoxResult_Confirmed : UICI::eUICBoxResult_Refused;
}

std::int32_t CUIMsgBusMsgBox::busResult(std::int32_t windowResult)
{
    return windowResult == IUIWinMsgBox::kResultConfirmed ? MSBI::eBusBoxResult_Confirmed
                                                          : MSBI::eBusBoxResult_NotConfirmed;
}

void CUIMsgBusMsgBox::onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message)
{
    // This reference lasts until the end of showMessageBox, across any wait in between.
    message->addRef();
    auto entry = std::make_unique<CBoxEntry>();
    entry->boxId = static_cast<std::int32_t>(message->getSerialNumber());
    entry->message = message;
    m_pending.push_back(std::move(entry));
    // m_closedCount counts entries that are closed but still pending. While there are any, a new
    // box goes through the event queue instead of opening inside this call.
    if (m_closedCount != 0) {
        deferShow(message);
    } else {
        showMessageBox(message);
    }
}

void CUIMsgBusMsgBox::deferShow(UICI::CMsgUICMessageBoxShow* message)
{
    // The event holds a reference of its own while it waits in the queue.
    message->addRef();
    TCSI_ASSERT_AT(FwReactive::send(new evUICUtilMessageBoxShow(message)), 127);
}

void CUIMsgBusMsgBox::showMessageBox(UICI::CMsgUICMessageBoxShow* message)
{
    const std::int32_t windowType = windowTypeOfBox(message->getBoxType());
    const auto boxId = static_cast<std::int32_t>(message->getSerialNumber());
    auto found = m_pending.begin();
    while (found != m_pending.end() && (*found)->boxId != boxId) {
        ++found;
    }
    if (found != m_pending.end()) {
        CBoxEntry& entry = **found;
        const bool reserved = entry.reserved;
        // The reservation is used up here: it either turns into a place on screen or is given back
        // below.
        if (reserved) {
            entry.reserved = false;
            --m_reserved;
        }
        if (!entry.closed) {
            // A full screen, or earlier boxes still waiting for a place: this one waits behind
            // them and keeps its reference.
            if (!reserved && (m_onScreen + m_reserved >= kMaxOnScreen || !m_waiting.empty())) {
                m_waiting.push_back(message);
                return;
            }
            // Counted before the call because show returns only with a result, and messages
            // handled meanwhile must see the place as taken.
            ++m_onScreen;
            const std::int32_t windowResult =
                IUIWinMsgBox::show(windowType, message->getText().c_str(), PARI::ParameterPtr(), &entry.window);
            --m_onScreen;
            // The window is valid only during show; null keeps the close handler from touching it
            // afterwards.
            entry.window = nullptr;
            UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender::send(boxId, typedResult(windowResult));
            if (entry.closed) {
                --m_closedCount;
            }
            openWaiting();
        } else {
            // Closed before it could open, so no window is shown and the entry just leaves the
            // count.
            --m_closedCount;
            if (reserved) {
                // The place reserved for this box was not used, so the next waiting one may have
                // it.
                openWaiting();
            }
        }
        m_pending.erase(found);
    }
    // Balances the reference from onMsgUICMessageBoxShow. The waiting path returns earlier because
    // m_waiting still needs the message.
    message->release();
}

void CUIMsgBusMsgBox::openWaiting()
{
    // Reserved places count as taken. With one place free and two boxes waiting, the first
    // reserves it and the second stays until another call.
    while (!m_waiting.empty() && m_onScreen + m_reserved < kMaxOnScreen) {
        UICI::CMsgUICMessageBoxShow* next = m_waiting.front();
        m_waiting.pop_front();
        for (const std::unique_ptr<CBoxEntry>& entry : m_pending) {
            if (entry->message == next) {
                entry->reserved = true;
                ++m_reserved;
                break;
            }
        }
        deferShow(next);
    }
}

void CUIMsgBusMsgBox::onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose* message)
{
    const std::int32_t boxId = message->getBoxId();
    for (const std::unique_ptr<CBoxEntry>& entry : m_pending) {
        // Id 0 addresses every pending box; any other id stops at its first match.
        if (boxId != 0 && entry->boxId != boxId) {
            continue;
        }
        // Repeated close messages must not count a box twice, since showMessageBox subtracts it
        // once.
        if (!entry->closed) {
            entry->closed = true;
            ++m_closedCount;
        }
        if (entry->window != nullptr) {
            entry->window->setResult(IUIWinMsgBox::kResultCancelled);
            UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender::send(entry->boxId,
                                                                               UICI::eUICBoxResult_Refused);
        }
        if (boxId != 0) {
            break;
        }
    }
}

void CUIMsgBusMsgBox::onMsgUIMessageBox(const MSBI::CMsgUIMessageBox& message)
{
    const std::int32_t windowType = windowTypeOfBusBox(message.getKind());
    // Bus messages are built inside the program only: another type is a programming fault.
    TCSI_ASSERT_AT(windowType >= 0, 152);
    std::string text = message.getMessage();
    // A text key takes precedence, and the message text is then ignored.
    if (!message.getTextKey().empty()) {
        text = "htm://" + message.getTextKey() + ".htm";
    }
    // No window pointer is asked for and no entry is made, so a close message cannot reach this
    // box. The result goes out only after show returns.
    const std::int32_t windowResult = IUIWinMsgBox::show(windowType, text.c_str(), PARI::ParameterPtr(), nullptr);
    sendBusMsg(new MSBI::CMsgUIMessageBoxResult(message.getBoxId(), busResult(windowResult)));
}

} // namespace UICUtil
