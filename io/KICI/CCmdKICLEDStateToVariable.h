#pragma once
// Copies the last known state of the LED "LEDID" into the session variable "Variable" (1 on, 0 off
// or never reported) and succeeds. With "UpdatePermanently" it goes on copying every later state of
// that LED into the variable until the command is terminated.
// Thread: as every command; the receiver is made on the session's thread and the LED messages
// arrive there, where the variable is set.
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmd.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace KICI {

class CCmdKICLEDStateToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICLEDStateToVariable";
    static void registerClass();

    CCmdKICLEDStateToVariable();
    ~CCmdKICLEDStateToVariable() override;

    const char* getName() const override { return kClassName; }
    // "LEDID": long; "Variable": text; "UpdatePermanently": bool.
    void serialize(SERI::ISerContext& context) override;

    // An LED message arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    void setVariable(bool activate);

    std::int32_t m_ledId = -1;
    std::string m_variable;
    bool m_updatePermanently = false;
    // Set on the session's thread, cleared by terminate on the caller's.
    std::atomic<bool> m_updating{false};
    // Listed at the LED channel while the command updates.
    std::unique_ptr<CMDI::CMessageReceiverOf<CCmdKICLEDStateToVariable>> m_receiver;
};

} // namespace KICI
