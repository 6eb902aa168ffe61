#pragma once
// The packet protocol's interpreter: takes every valid package addressed to the machine and runs
// the handler of its sub-protocol (CMP 0, SP 1) on it, answers other protocol ids with a
// rejection notice, runs the script "enter.xml" of an application's archive over and over while
// the application is connected, and marks the thread conditions fulfilled in the
// thread-regulator sub-mode. Thread: the manager's (it binds to the creating thread). Owned by
// CQDLMGR.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "framework/SYMI/RunModes.h"
#include "host_link/QDLI/CMsgQDLAppConnected.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "ui/UICI/CMsgUICMessageBoxShow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QDL {

class CQDLInterpreter : public QDLI::CMsgQDLPackage::CMsgQDLPackageReceiver,
                        public QDLI::CMsgQDLPackage::CMsgQDLPackageSender,
                        public QDLI::CMsgQDLAppConnected::CMsgQDLAppConnectedReceiver,
                        public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                        public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr std::int32_t kSubModeThreadRegulator = SYMI::eThreadRegulator;

    // The script of one connected application: "<app>scripts.zip|enter.xml", run again each time
    // it ends until the application goes. Not loadable: one message box, then idle until it is
    // terminated. Deletes itself (see terminate). Thread: the interpreter's.
    class CAppScript : public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender,
                       public CMDI::CCmdExecuter::ICmdExecuterCB {
    public:
        explicit CAppScript(std::string app);
        ~CAppScript() override;

        // With a run under way: sets "$abort" on it, and the object goes when the run ends.
        // Without: deletes the object at once.
        void terminate();
        void onCmdExecuterFailed() override { onRunEnded(); }
        void onCmdExecuterSuccessful() override { onRunEnded(); }

        const std::string& getApp() const { return m_app; }
        bool isRunning() const { return m_executer != nullptr; }

    private:
        void loadAndRun();
        void onRunEnded();

        std::string m_app;
        bool m_terminating = false;
        // Set while a run is being started; a run that ends inside its start is not run again.
        bool m_starting = false;
        bool m_endedAtStart = false;
        // The run under way; the executer deletes itself when it is done.
        CMDI::CCmdExecuter* m_executer = nullptr;
    };

    CQDLInterpreter();
    // Ends the scripts still listed.
    ~CQDLInterpreter() override;

    void onMsgQDLPackage(QDLI::CMsgQDLPackage* message) override;
    void onMsgQDLAppConnected(QDLI::CMsgQDLAppConnected* message) override;
    void onMsgMACSystemModeChanged(MACI::CMsgMACSystemModeChanged* message) override;

    // The applications whose scripts are listed, in the order they came.
    std::vector<std::string> getApps() const;

private:
    std::vector<CAppScript*> m_scripts;
};

} // namespace QDL
