#pragma once
// Runs the command script of the current service sub-mode when the service screens ask to start,
// step or stop the test, and shows the run's state as a one-line status text. The script of
// sub-mode "TestMainMotor" is the member "TestMainMotor.xml" of "servicescriptsstandard.zip";
// sub-modes 0 to 2 ("Default", "Idle", "IdlePAM") have none. While a script runs, its output
// lines become the status text, a test response Passed or Failed (from the script itself) ends the
// run, and a start, step or stop command or the user's confirmation of a result asks the script to
// abort ("$abort" = 1). The start and end of a run are reported as test responses (Running, then
// Passed or Failed).
// States: idle (no executer) and running (executer set).
// Life: counted; a running script holds one reference until its end.
// Thread: the UI thread: it is made there, the executer runs there and the receivers deliver there.
#include "commands/CMDI/core/CCmdExecuter.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"

#include <cstdint>
#include <string>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSrc {

class CUICSrcScriptRunner : public CMDI::CCmdExecuter::ICmdExecuterCB,
                            public CMDI::CMsgCMDOutput::CMsgCMDOutputReceiver,
                            public UIF::CUIFDefaultPresentationModel,
                            public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender,
                            public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                            public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr const char* kArchive = "servicescriptsstandard.zip";
    static constexpr std::int32_t kStart = 0;
    static constexpr std::int32_t kStep = 1;
    static constexpr std::int32_t kStop = 2;
    // The status text shown is cut to this many characters.
    static constexpr std::size_t kDisplayLength = 99;

    CUICSrcScriptRunner();
    ~CUICSrcScriptRunner() override;

    // Start or step: aborts a running script, else starts the sub-mode's script; stop: aborts a
    // running script. The run mode is not used.
    void runCommand(std::int32_t runMode, std::int32_t subMode, std::int32_t command);
    // Empties the status text; the observers are told.
    void clearText();
    // The script of a sub-mode, "servicescriptsstandard.zip|<name>.xml"; empty for sub-modes 0
    // to 2 and for numbers without a name.
    static std::string scriptAddress(std::int32_t subMode);

    bool isRunning() const { return m_executer != nullptr; }
    // The status in the current language: a text of the program's own (the run's state, read
    // from the language's table at every call, so a language change shows at the next draw)
    // followed by the script's address, or a line of the script's output as it came.
    std::string getStatusText() const;
    std::int32_t getSessionId() const { return m_sessionId; }

    // The status text as of this call (cut to 99 characters).
    UIF::IUIFTextProvider* getTextProvider() override;

    void onCmdExecuterFailed() override;
    void onCmdExecuterSuccessful() override;
    void onMsgCMDOutput(CMDI::CMsgCMDOutput* message) override;
    void onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message) override;
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override;

private:
    void startScript(const std::string& address);
    void endRun(bool successful);
    void abortRun();
    // The status: the program's text (English, null: none) and what follows it.
    void setStatus(const char* programText, const std::string& rest);

    const char* m_statusProgramText = nullptr;
    std::string m_statusText;
    std::int32_t m_sessionId = 0;
    char m_display[kDisplayLength + 1] = {};
    CMDI::CCmdExecuter* m_executer = nullptr;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

} // namespace UICSrc
