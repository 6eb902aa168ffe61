#pragma once
// The main-shaft drive asks, right before each start of the motor, every component that has
// activated its receiver whether the start may go ahead. The class keeps the start-permission
// manager that collects the answers (confirm, deny) and gives the verdict back to the drive as
// CMsgUMSImmediatelyBeforeStartOk or ...Failed. A request with no activated receiver is answered
// Ok at once. The manager has no time-out: a receiver that never answers holds the start.
// Built on the drive's thread; the manager's list is guarded by the class's channel mutex, which
// is taken before the Ok and Failed channels' mutexes.
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartFailed.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStartOk.h"
#include "messaging/MSGI/MsgClass.h"

#include <memory>
#include <vector>

namespace UMSI {

class CMsgUMSImmediatelyBeforeStart : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUMSImmediatelyBeforeStart, onMsgUMSImmediatelyBeforeStart)

    class CMsgUMSImmediatelyBeforeStartReceiver;

    // Collects the answers of the activated receivers. Made at its first use, kept until the
    // program ends.
    class CImmediatelyBeforeStartManager
        : public CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkSender,
          public CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedSender {
    public:
        // One activated receiver and whether the open request waits for it.
        class CImmediatelyBeforeStartReceiver
            : public CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkSender {
        public:
            explicit CImmediatelyBeforeStartReceiver(CMsgUMSImmediatelyBeforeStartReceiver* receiver)
                : m_receiver(receiver)
            {
            }
            ~CImmediatelyBeforeStartReceiver() override = default;

            bool m_pending = false;
            CMsgUMSImmediatelyBeforeStartReceiver* m_receiver;
        };

        CImmediatelyBeforeStartManager() = default;
        ~CImmediatelyBeforeStartManager() override;

        // All under the channel's mutex (the callers take it).
        // Opens a request: Ok at once without entries, else every entry waits.
        void openRequest();
        // Adds an entry for the receiver unless it has one; it is not waited for by an open request.
        void add(CMsgUMSImmediatelyBeforeStartReceiver* receiver);
        // Deletes the receiver's entry; the open request is not re-examined.
        void remove(CMsgUMSImmediatelyBeforeStartReceiver* receiver);
        // The receiver's entry waits no more; Ok when a request is open and no entry waits.
        void confirm(CMsgUMSImmediatelyBeforeStartReceiver* receiver);
        // No entry waits; Failed.
        void deny();
        std::size_t getEntryCount() const { return m_receivers.size(); }

    private:
        std::vector<std::unique_ptr<CImmediatelyBeforeStartReceiver>> m_receivers;
        // A request waits for its answer: from its opening until its Ok or a denial.
        bool m_open = false;
    };

    class CMsgUMSImmediatelyBeforeStartSender : public MSGI::IMsgSender {
    public:
        CMsgUMSImmediatelyBeforeStartSender() : MSGI::IMsgSender(&CMsgUMSImmediatelyBeforeStart::getClassChannel()) {}
        // The request's serial number.
        std::uint32_t send();
    };

    // A component's voice in the start permission. Inactive from construction until its owner
    // calls activate; the owner deactivates it before destroying it.
    class CMsgUMSImmediatelyBeforeStartReceiver : public MSGI::IMsgReceiver {
    public:
        // Leaves the channel only.
        ~CMsgUMSImmediatelyBeforeStartReceiver() override = default;

        // Joins the channel and the manager's list (once).
        void activate();
        // Leaves the channel and the manager's list.
        void deactivate();
        // Answers the open request with yes: Ok once no activated receiver is waited for.
        void confirm();
        // Answers the open request with no: Failed at once (also when no request is open).
        void deny();

        virtual void onMsgUMSImmediatelyBeforeStart(CMsgUMSImmediatelyBeforeStart* message) = 0;

    protected:
        CMsgUMSImmediatelyBeforeStartReceiver();
    };

    CMsgUMSImmediatelyBeforeStart() = default;

    // Opens the request, then hands the message to the activated receivers. Under the channel's
    // mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The manager, made at the first use. Callers hold the channel's mutex.
    static CImmediatelyBeforeStartManager& getManager();
};

} // namespace UMSI
