#pragma once
// The machine's side of the PC's parameter protocol on port 1 of the PC link. The PC subscribes
// to parameters (it then gets a value message at once and at every change), cancels
// subscriptions, asks for a change of a parameter and for the settings to be saved. Commands are
// 32-bit little-endian numbers: code (1 subscribe, 2 cancel, 3 change, 5 save), parameter id, and
// for a change the value. The only message the machine sends is the value text
// "4 <id> <value>" as one string. The controller holds no values of its own: it talks to the rest
// of the machine through the parameter messages.
// Thread: the parameter-controller manager's, which creates it; the port callbacks come from the
// PC link's threads and only queue events, at most one of each kind at a time (see NOTE 2 in the
// .cpp). Owned by CParameterControllerMGR.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace BTI {
class ITypedReader;
}

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
} // namespace SPDI

namespace PAC {

class CParameterController_ROOT;
class CParameterController_initialized;

class CParameterController : public FwReactive,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                             public SPDI::IProtokollCB {
public:
    static constexpr std::uint8_t kPortType = 1;

    // The command codes of the protocol.
    enum ECommand : std::int32_t {
        eSubscribe = 1,
        eCancelSubscription = 2,
        eChange = 3,
        eSave = 5,
    };

    // Bound to the thread, which must be the one that runs the constructor (its receiver binds
    // there). Without a port; the statechart starts with startBehavior.
    explicit CParameterController(FwThread* thread);
    // Gives an open port back to the link; the receiver then leaves every id.
    ~CParameterController() override;

    using FwReactive::getThread;
    using FwReactive::setThread;

    // Opens port 1 with the controller as callback; the port stays null when the link has no
    // place for it.
    void openPort(SPDI::ISerialProtokollMGR& link);
    // Gives the port back to the link, or deletes it when the link has gone; nothing without one.
    void closePort();
    bool hasPort() const { return m_port != nullptr; }

    // Handles every command waiting at the port, in order of arrival. A missing port is a
    // programming error (assertion).
    void handleCommands();
    // One command message from the PC. A message that ends before its fields, an unknown code
    // and an id outside 0 to CParameter::kMaxId are traced as Errors and change nothing.
    void handleCommand(BTI::ITypedReader& command);
    // The value message for the parameter; nothing for an empty pointer or a value that has no
    // text form (traced). A missing port is a programming error (assertion).
    void sendParameterValue(const PARI::ParameterConstPtr& parameter);

    // The value text of the parameter ("4 <id> <value>": a long or a boolean as an integer, a
    // float with six decimals, a string as it is); none for an empty value or one of another
    // type.
    static std::optional<std::string> formatValue(const PARI::CParameter& parameter);

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // SPDI::IProtokollCB, on the PC link's threads: each queues its event to the controller, unless
    // one of its kind waits there still. A lost connection keeps the subscriptions (the base's
    // empty reaction).
    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;

private:
    friend class CParameterController_initialized;

    // Queues an event of the kind when none is queued yet (the flag); a post that the thread
    // refuses is a fatal error.
    template <class Event>
    void queueOnce(std::atomic<bool>& queued);
    // The reactions to the events: each first lets its kind be queued again.
    void onReceivedEvent();
    void onConnectionFailedEvent();
    void onSentEvent();

    std::unique_ptr<CParameterController_ROOT> m_root;
    std::unique_ptr<CParameterController_initialized> m_initialized;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender m_changeSender;
    PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender m_saveSender;
    SPDI::IProtokollPort* m_port = nullptr;
    // Whether an event of the kind waits in the controller's queue.
    std::atomic<bool> m_receivedQueued{false};
    std::atomic<bool> m_failedQueued{false};
    std::atomic<bool> m_sentQueued{false};
};

} // namespace PAC
