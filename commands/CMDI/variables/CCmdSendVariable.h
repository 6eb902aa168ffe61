#pragma once
// Sends the session variable "Name" as a value message (its name and value) to every receiver of
// the value messages' channel; whether any receiver takes it does not matter. A variable that
// does not exist fails the command with an Error trace.
// Thread: as every command; the sender is made on the session's thread at the first send.
#include "commands/CMDI/core/ICmd.h"
#include "messaging/MSGI/CMsgValue.h"

#include <memory>
#include <string>

namespace CMDI {

class CCmdSendVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdSendVariable";
    static void registerClass();

    CCmdSendVariable();
    ~CCmdSendVariable() override;

    const char* getName() const override { return kClassName; }
    // "Name": text.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;

private:
    std::string m_name;
    std::unique_ptr<MSGI::CMsgValue::CMsgValueSender> m_sender;
};

} // namespace CMDI
