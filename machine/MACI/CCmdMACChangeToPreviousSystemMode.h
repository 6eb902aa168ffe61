#pragma once
// Asks the mode controller for the previous mode and succeeds on the next announced mode, whatever
// it is; a refusal of the previous mode (8, 156) fails it, other refusals are ignored, and there is
// no time-out. CCmdMACUnlockAndChangeToPreviousSystemMode removes a lock in the same request.
// Thread: as every command; the mode receiver is made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "machine/MACI/CMsgMACRequestedSystemModeNotSet.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <cstdint>
#include <memory>

namespace MACI {

class CCmdMACChangeToPreviousSystemMode : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACChangeToPreviousSystemMode";
    static void registerClass();

    CCmdMACChangeToPreviousSystemMode();
    ~CCmdMACChangeToPreviousSystemMode() override;

    const char* getName() const override { return kClassName; }
    // No attributes.
    void serialize(SERI::ISerContext& context) override;

    // Hands the mode controller's answers to the command.
    class CModeReceiver : public CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetReceiver,
                          public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(CCmdMACChangeToPreviousSystemMode* command);
        void onMsgMACRequestedSystemModeNotSet(CMsgMACRequestedSystemModeNotSet* message) override;
        void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override;

    private:
        CCmdMACChangeToPreviousSystemMode* m_command;
    };

protected:
    void doExecute() override;
    // Sends the request.
    virtual void sendRequest();

private:
    void onRefused(std::int32_t runMode, std::int32_t subMode);

    std::unique_ptr<CModeReceiver> m_receiver;
};

class CCmdMACUnlockAndChangeToPreviousSystemMode : public CCmdMACChangeToPreviousSystemMode {
public:
    static constexpr const char* kClassName = "CCmdMACUnlockAndChangeToPreviousSystemMode";
    static void registerClass();

    const char* getName() const override { return kClassName; }

protected:
    void sendRequest() override;
};

} // namespace MACI
