#pragma once
// Copies the fields of every message of a class into session variables: the script gives the
// message as "Message", and each of its attributes bound to a variable by an alias names the
// variable that receives that field (the aliases are not read before the run). Once run, the
// command keeps receiving until it is deleted with its script, also after it has ended, so every
// later message of the class updates the variables. A field that has no number (a text) is
// traced as an Error and the others are still copied.
// Thread: as every command; the receiver is made on the session's thread at the first run and
// the messages arrive there.
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmd.h"
#include "framework/MMU/CRcPtr.h"
#include "messaging/MSGI/IMessage.h"

#include <memory>

namespace CMDI {

class CCmdReceiveMsgToVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdReceiveMsgToVariable";
    static void registerClass();

    class CReceiver : public CMessageReceiverOf<CCmdReceiveMsgToVariable> {
    public:
        using CMessageReceiverOf::CMessageReceiverOf;
    };

    CCmdReceiveMsgToVariable();
    ~CCmdReceiveMsgToVariable() override;

    const char* getName() const override { return kClassName; }
    // "Message": a message, made by class name outside the pools.
    void serialize(SERI::ISerContext& context) override;

    // A message of the class arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

protected:
    void doExecute() override;
    // The aliases name the variables that receive values: nothing is read before the run.
    bool resolveVariables() override { return true; }

private:
    MMU::CRcPtr<MSGI::IMessage> m_message;
    std::unique_ptr<CReceiver> m_receiver;
};

} // namespace CMDI
