#pragma once
// Joins the two messaging systems for the service tests: a service-test command, response or
// user confirmation sent on the bus is sent again on its typed channel, and one sent on a typed
// channel is sent again on the bus. The bus builds the bridge on its own thread and deletes it
// with itself; all of the bridge's work runs on that thread. Built with the commands library,
// whose service-test messages it passes on; installBridge makes every new bus build one.
#include "commands/SRCI/CMsgSRCTestCommand.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "messaging/MSBI/CMsgHandler.h"

namespace MSB {

class CMsgBus;

class CBus2Channel : public MSBI::CMsgHandler,
                     public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver,
                     public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender,
                     public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                     public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender,
                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender {
public:
    // On the bus's thread: the typed receivers bind to it. Subscribes at the bus with priority 1.
    explicit CBus2Channel(CMsgBus* bus);
    // Makes every bus built from now on build its bridge.
    static void installBridge();
    // On the bus's thread; leaves the bus first, so that the bus no longer calls in.
    ~CBus2Channel() override;

    void dispatchMsg(const MSBI::IMsg& message) override;
    const char* getHandlerName() const override { return "CBus2Channel"; }

    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;
    void onMsgPTUserConfirmed(const MSBI::CMsgPTUserConfirmed& message) override;

    void onMsgSRCTestCommand(SRCI::CMsgSRCTestCommand* message) override;
    void onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message) override;
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override;

private:
    CMsgBus* m_bus;
};

} // namespace MSB
