#pragma once
// Script command: waits until the shaft enters ("InWindow" true) or leaves the window
// "WindowName", in "Direction" (0: either). "TimeoutMs" 0 fails at the first report of the window
// that does not match; a positive value bounds the wait; a negative one waits without limit. A
// receiver that joins a watched window hears its last report at once. An unknown window fails it.
// Thread: the session's. Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UMSI {

class CCmdUMSPositionWindowReached : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSPositionWindowReached";
    static void registerClass();

    // Forwards InWindow and Direction to its command.
    class CPositionWindowReachedReceiver : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        explicit CPositionWindowReachedReceiver(CCmdUMSPositionWindowReached& command) : m_command(command) {}
        void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message) override;

    private:
        CCmdUMSPositionWindowReached& m_command;
    };

    CCmdUMSPositionWindowReached();
    ~CCmdUMSPositionWindowReached() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void onReport(bool inWindow, std::int32_t direction);

    std::string m_windowName;
    bool m_inWindow = false;
    std::int32_t m_direction = 0;
    std::int32_t m_timeoutMs = 0;
    // Made on the session's thread by the first run.
    std::unique_ptr<CPositionWindowReachedReceiver> m_receiver;
};

} // namespace UMSI
