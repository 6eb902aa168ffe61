#pragma once
// Checks that the mode in force matches the lists "RunMode" and "SubMode" (names separated by ",",
// empty or "*" for any): at once when it does, else by waiting for the announcement of a matching
// mode. "TimeoutMs" 0 fails at once, above 0 limits the wait, below 0 waits without limit.
// CCmdMACCheckNotSystemMode waits instead for a mode that matches none of the lists. Thread: as
// every command; the mode receiver is made on the session's thread at the first wait.
#include "commands/CMDI/core/ICmd.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace MACI {

class CCmdMACCheckSystemMode : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMACCheckSystemMode";
    static void registerClass();

    CCmdMACCheckSystemMode();
    ~CCmdMACCheckSystemMode() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "RunMode", "SubMode": mode lists.
    void serialize(SERI::ISerContext& context) override;

    // Hands the announcements to the command.
    class CModeReceiver : public CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver {
    public:
        // A null command is a programming error (assertion).
        explicit CModeReceiver(CCmdMACCheckSystemMode* command);
        void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) override;

    private:
        CCmdMACCheckSystemMode* m_command;
    };

    // Whether the mode matches both lists (negated for the "not" check).
    bool matches(std::int32_t runMode, std::int32_t subMode) const;

protected:
    void doExecute() override;
    void onTimeout() override;
    // True for the check that a mode is not in force.
    virtual bool isNegated() const { return false; }

private:
    void onModeChanged(std::int32_t runMode, std::int32_t subMode);

    std::int32_t m_timeoutMs = 0;
    std::string m_runMode;
    std::string m_subMode;
    std::unique_ptr<CModeReceiver> m_receiver;
};

class CCmdMACCheckNotSystemMode : public CCmdMACCheckSystemMode {
public:
    static constexpr const char* kClassName = "CCmdMACCheckNotSystemMode";
    static void registerClass();

    const char* getName() const override { return kClassName; }

protected:
    bool isNegated() const override { return true; }
};

} // namespace MACI
