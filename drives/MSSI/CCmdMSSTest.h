#pragma once
// Acts as the upper-shaft control for one request of the manual speed sensor: waits "TimeoutMs"
// (0 means 10 ms, negative without limit) for a request of "State" and confirms it at once with
// State; then "WaitMs" 0 succeeds, a positive WaitMs sends "Result" that much later and succeeds,
// a negative one stays. A request of another State fails it unless "WaitState" is set.
// Thread: as every command; its receiver is made on the session's thread at the first run.
#include "commands/CMDI/core/ICmd.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"

#include <cstdint>
#include <memory>

namespace MSSI {

class CCmdMSSTest : public CMDI::ICmd, public CMsgMSSResult::CMsgMSSResultSender {
public:
    static constexpr const char* kClassName = "CCmdMSSTest";
    static void registerClass();

    CCmdMSSTest();
    ~CCmdMSSTest() override;

    const char* getName() const override { return kClassName; }
    // "State", "Result", "TimeoutMs", "WaitMs": long; "WaitState": bool.
    void serialize(SERI::ISerContext& context) override;

    // Hands the sensor's requests to the command; one without a command is a programming error
    // (assertion).
    class CMSSSetReceiver : public CMsgMSSSet::CMsgMSSSetReceiver {
    public:
        explicit CMSSSetReceiver(CCmdMSSTest* command) : m_command(command) {}
        void onMsgMSSSet(CMsgMSSSet* message) override;

    private:
        CCmdMSSTest* m_command;
    };

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    void onRequest(std::int32_t state, std::int32_t id);

    std::int32_t m_state = 0;
    std::int32_t m_result = 0;
    std::int32_t m_timeoutMs = 0;
    std::int32_t m_waitMs = 0;
    bool m_waitState = false;
    bool m_waitingForRequest = false;
    std::int32_t m_requestId = 0;
    std::unique_ptr<CMSSSetReceiver> m_receiver;
};

} // namespace MSSI
