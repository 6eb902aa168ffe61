#pragma once
// The manager of the message gateway on the PC link: it owns the two halves, the receiver half
// (port 5, the machine's messages forwarded to the PC) and the sender half (port 6, messages the
// PC sends into the machine), runs both on its thread, opens their ports when the relations are
// resolved and closes them at termination. Thread: its own working thread. Owned by its
// subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"

#include <memory>

namespace MGC {

class CMessageReceiver;
class CMessageSender;

class CMessageControllerMGR : public SYMI::CBasicSubSystemMGR<> {
public:
    CMessageControllerMGR();
    // Deletes the halves that a termination has not deleted (their ports closed first), and
    // stops being the published manager.
    ~CMessageControllerMGR() override;

    // Publishes the manager and registers it with the system manager; a null or a second one
    // is a fatal error.
    static void setInstance(CMessageControllerMGR* manager);
    // The manager, reporting the dependency while the system manager settles the order; null
    // before it is published.
    static CMessageControllerMGR* getInstance();

    // Creates both halves on the manager's thread; a second creation is a fatal error.
    void doCreateSubSystem() override;
    // Starts the statecharts, the receiver half first; halves missing are a fatal error.
    void doInitialize(Token token) override;
    // Opens port 5 for the receiver half and port 6 for the sender half, when the serial
    // protocol is installed.
    bool doResolveRelations() override;
    // Closes each half's port and deletes the half, the receiver half first.
    void doTerminate() override;

    // The receiver half, null before creation and after termination. On the manager's thread.
    CMessageReceiver* getReceiver() const { return m_receiver.get(); }

private:
    void deleteHalves();

    std::unique_ptr<CMessageReceiver> m_receiver;
    std::unique_ptr<CMessageSender> m_sender;
};

} // namespace MGC
