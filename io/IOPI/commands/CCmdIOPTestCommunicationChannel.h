#pragma once
// Finds the communication channel "Name" and checks it: succeeds when a channel of that name is
// registered, fails with "Invalid CommunicationChannel <Name>" (Error) otherwise. "Text" and
// "TimeoutMs" are read and not used.
// Thread: as every command (the lookup and the check on the preparing thread).
#include "io/IOPI/commands/AIOPointCmd.h"

#include <cstdint>
#include <string>

namespace IOPI {

class ICommunicationChannel;

class CCmdIOPTestCommunicationChannel : public AIOPointCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPTestCommunicationChannel";
    static void registerClass();

    CCmdIOPTestCommunicationChannel();
    ~CCmdIOPTestCommunicationChannel() override;

    const char* getName() const override { return kClassName; }
    // "Name", "Text": text; "TimeoutMs": long.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    void doExecute() override;

private:
    std::string m_name;
    std::string m_text;
    std::int32_t m_timeoutMs = 0;
    // Borrowed from the registry.
    ICommunicationChannel* m_channel = nullptr;
};

} // namespace IOPI
