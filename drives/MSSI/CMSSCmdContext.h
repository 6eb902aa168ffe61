#pragma once
// The speed-sensor commands' state in one script session: it hears every request of the manual
// speed sensor, keeps the id of the last one (the id an answer carries) and hands each request to
// the one command that waits. Made by the first speed-sensor command of a session that needs it,
// on the session's thread; owned by the session.
#include "commands/CMDI/core/ICmdContext.h"
#include "drives/MSSI/CMsgMSSResult.h"
#include "drives/MSSI/CMsgMSSSet.h"

#include <cstdint>

namespace MSGI {
class CHandledWatch;
}

namespace MSSI {

class IMSSCmdContextCB;

class CMSSCmdContext : public CMsgMSSResult::CMsgMSSResultSender,
                       public CMsgMSSSet::CMsgMSSSetReceiver,
                       public CMDI::ICmdContext {
public:
    CMSSCmdContext() = default;
    // A callback still waiting here waits no longer.
    ~CMSSCmdContext() override;

    // The last request of the whole process (not only of this session); 0 before the first.
    static std::int32_t getLastState() { return CMsgMSSSet::getLastState(); }
    static std::uint32_t getLastValue() { return CMsgMSSSet::getLastValue(); }

    // Answers the last request heard here (Id 0 before any) with the state; the watch (when not
    // null) follows the answer from before its send.
    void sendResult(std::int32_t state, MSGI::CHandledWatch* watch = nullptr);
    // The one waiting command; a new one replaces the old, null waits none. The callback stays
    // until it is replaced or destroyed.
    void setCallback(IMSSCmdContextCB* callback);
    // Leaves the callback only when it is the one waiting.
    void clearCallback(IMSSCmdContextCB* callback);

    void onMsgMSSSet(CMsgMSSSet* message) override;

private:
    std::int32_t m_lastId = 0;
    // Borrowed: the waiting command, unlinked by its destructor.
    IMSSCmdContextCB* m_callback = nullptr;
};

} // namespace MSSI
