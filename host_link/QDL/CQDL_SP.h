#pragma once
// The service sub-protocol (id 1) of one package: reads a parameter or the machine's status flags
// (id 0), writes a parameter (through a CQDL_SP_ChangeParam that waits for the store's answer) or
// runs a command script by name (through a CScriptCB that answers when the script ends). Every
// request gets one reply to its source: session id, command | 0x40, status (0 done, 1 failed),
// and for a read the value text and a zero byte. A write of an id whose earlier write still waits
// gets none. At most 16 writes wait and 4 scripts run at once for the peer: a request beyond them
// fails at once (Error trace), as does a write that finds no message timer free.
// Thread: the manager's; one object per package.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "framework/SYMI/RunModes.h"
#include "host_link/QDL/CQDLHandler.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <cstdint>
#include <string>

namespace TCSI {
class CTraceObservable;
}

namespace QDL {

class CQDL_SP : public CQDLHandler, public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    // Commands of a request.
    static constexpr std::uint8_t kRead = 0;
    static constexpr std::uint8_t kWrite = 1;
    static constexpr std::uint8_t kExecute = 2;
    // Sub-modes the status flags and the interpreter look at.
    static constexpr std::int32_t kSubModeInterfaceSerial = SYMI::eInterfaceSerial;
    // The longest value text a read reply carries: the payload's length fits two 7-bit bytes.
    static constexpr std::size_t kMaxValueText = 16383 - 5;

    // Answers the end of one script run with the reply to its request, then deletes itself.
    // Thread: the executer's, which is the manager's.
    class CScriptCB : public CMDI::CCmdExecuter::ICmdExecuterCB, public QDLI::CMsgQDLPackage::CMsgQDLPackageSender {
    public:
        CScriptCB(MMU::CRcPtr<QDLI::CQDLPackage> package, std::string path);
        ~CScriptCB() override;
        CScriptCB(const CScriptCB&) = delete;
        CScriptCB& operator=(const CScriptCB&) = delete;
        void onCmdExecuterFailed() override;
        void onCmdExecuterSuccessful() override;
        // Sends the reply: status 0 on success, 1 on failure, with the trace line on "QDL_SP".
        void replyScript(bool success);

    private:
        MMU::CRcPtr<QDLI::CQDLPackage> m_package;
        std::string m_path;
    };

    void handle(const MMU::CRcPtr<QDLI::CQDLPackage>& package) override;

    // The reply to a request: its session and command, the status and, for a read, the text.
    static std::string replyPayload(const QDLI::CQDLPackage& request, bool success, const std::string* text);
    // The pending writes, deleted on the manager's thread (at its termination).
    static void clearPendingWrites();
    static std::size_t getPendingWriteCount();
    // The scripts started for requests that have not ended yet.
    static std::int32_t getRunningScriptCount();
    // The path of a script name: ".xml" appended when missing, "app:name" the member of the
    // application's archive "appscripts.zip".
    static std::string scriptPath(const std::string& name);
    // The trace switch of the script replies.
    static TCSI::CTraceObservable& scriptTrace();

private:
    void readParameter(const MMU::CRcPtr<QDLI::CQDLPackage>& package);
    void writeParameter(const MMU::CRcPtr<QDLI::CQDLPackage>& package);
    void executeScript(const MMU::CRcPtr<QDLI::CQDLPackage>& package);
    std::int32_t readStatusFlags(std::int32_t session);
};

} // namespace QDL
