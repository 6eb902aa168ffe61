#pragma once
// The UI's one message-box service. Components ask the user through CMsgUICMessageBoxShow (box
// type, text; answered with CMsgUICMessageBoxResult under the show message's serial number, which
// CMsgUICMessageBoxClose names to close the box from outside) or through the bus message
// MsgUIMessageBox (answered with the bus message MsgUIMessageBoxResult). Each box runs modally
// through IUIWinMsgBox::show; while it is on screen the UI thread keeps serving messages, so a
// further box opens on top of it and its run nests inside.
// Typed results: 1 confirmed, 0 refused or closed. Bus results: 0 confirmed, 1 refused.
// Boxes closed from outside while on screen are answered at once with 0 and again with 0 when
// their run returns; a box closed before it reached the screen never opens and is not answered.
// Once a close has marked a box that is still pending, new boxes wait for the statechart's turn
// (evUICUtilMessageBoxShow) instead of nesting at once. At most kMaxOnScreen boxes are on screen:
// further boxes wait, in their order, and each opens through the same event as an earlier one
// closes, so that a flood of requests cannot nest the modal runs without bound.
// Thread: the UI thread for everything (the typed receivers are created there).
#include "ui/UICI/CMsgUICMessageBoxClose.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"

#include <cstdint>
#include <deque>
#include <list>
#include <memory>

namespace UICUtil {

class IUIWinMsgBox;

// The service's started state: it also opens the boxes whose show was deferred.
class CUIMsgBusMsgBox_started;

class CUIMsgBusMsgBox : public UICI::IUIReactiveAndMsgHandler,
                        public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
                        public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseReceiver,
                        public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender {
public:
    static constexpr std::int32_t kMaxOnScreen = 8;

    // Null: the framework's main thread until the UI binds its thread.
    explicit CUIMsgBusMsgBox(FwThread* thread);
    // Lets go of the show messages still pending.
    ~CUIMsgBusMsgBox() override;

    const char* getHandlerName() const override { return "CUIMsgBusMsgBox"; }

    // Accepts the bus's message-box requests; completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;

    // Takes a reference on the message and notes the box as pending; shows it at once unless a
    // close is outstanding or the screen holds kMaxOnScreen boxes.
    void onMsgUICMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) override;
    // Closes the pending box of the id (0: every pending box); boxes on screen end with result 1
    // and are answered at once.
    void onMsgUICMessageBoxClose(UICI::CMsgUICMessageBoxClose* message) override;
    // Opens the box of the show message unless it was closed meanwhile, answers it and lets it
    // go; releases the caller's reference on the message.
    virtual void showMessageBox(UICI::CMsgUICMessageBoxShow* message);
    // A bus box: type 0 or 1 (another type stops the program), a help page when one is named.
    void onMsgUIMessageBox(const MSBI::CMsgUIMessageBox& message) override;

    // The window type of a typed box type, and of a bus box type (-1 for one the bus never sends).
    static std::int32_t windowTypeOfBox(std::int32_t boxType);
    static std::int32_t windowTypeOfBusBox(std::int32_t busType);
    // The answers to a window result on the two paths.
    static std::int32_t typedResult(std::int32_t windowResult);
    static std::int32_t busResult(std::int32_t windowResult);

    std::int32_t getClosedCount() const { return m_closedCount; }
    std::size_t getPendingCount() const { return m_pending.size(); }
    std::int32_t getOnScreenCount() const { return m_onScreen; }

private:
    friend class CUIMsgBusMsgBox_started;
    struct CBoxEntry {
        bool closed = false;
        std::int32_t boxId = 0;
        IUIWinMsgBox* window = nullptr;
        // Its deferred show holds one of the places on screen.
        bool reserved = false;
        // The reference taken on arrival.
        UICI::CMsgUICMessageBoxShow* message = nullptr;
    };
    // Posts the deferred show of the message to the statechart; a refused post stops the program.
    void deferShow(UICI::CMsgUICMessageBoxShow* message);
    // Gives the free places on screen to the waiting boxes, in their order, through deferred shows.
    void openWaiting();

    std::int32_t m_closedCount = 0;
    std::int32_t m_onScreen = 0;
    // Places on screen held for waiting boxes whose deferred show is on its way.
    std::int32_t m_reserved = 0;
    std::list<std::unique_ptr<CBoxEntry>> m_pending;
    // Boxes due to open that found the screen full, in their order.
    std::deque<UICI::CMsgUICMessageBoxShow*> m_waiting;
};

} // namespace UICUtil
