#pragma once
// For the tests of the service UI: the UI fixture with the test bus, a bus handler that notes the
// service commands put on the bus, a receiver of the service-test responses on the UI thread, and
// an archive "servicescriptsstandard.zip" of small test scripts on the machine's "V:" drive.
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "commands/CMDI/flow/CCmdComposite.h"
#include "commands/CMDI/flow/CCmdFail.h"
#include "commands/CMDI/flow/CCmdWait.h"
#include "commands/CMDI/messages/CMsgCMDOutput.h"
#include "commands/CMDI/variables/CCmdTrace.h"
#include "commands/SRCI/CMsgSRCTestResponse.h"
#include "commands/SRCI/CMsgSRCTestUserConfirmed.h"
#include "messaging/MSBI/CMsgEnterProductionTestMode.h"
#include "messaging/MSBI/CMsgEnterServiceMode.h"
#include "messaging/MSBI/CMsgSrcCommand.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgHandler.h"
#include "persistence/PLA/CZIPFileHandler.h"
#include "persistence/PLA/tests/ZipBuilder.h"
#include "persistence/testsupport/MachineFilesRoot.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace uicsrctest {

// Notes the service messages of the bus: "command <n>", "service <sub-mode>", "test <sub-mode>".
class SrcBusNotes : public MSBI::IMsgHandler {
public:
    void dispatchMsg(const MSBI::IMsg& message) override
    {
        std::string text;
        if (const auto* command = dynamic_cast<const MSBI::CMsgSrcCommand*>(&message)) {
            text = "command " + std::to_string(command->getCommand());
        } else if (const auto* service = dynamic_cast<const MSBI::CMsgEnterServiceMode*>(&message)) {
            text = "service " + std::to_string(service->getSubMode());
        } else if (const auto* test = dynamic_cast<const MSBI::CMsgEnterProductionTestMode*>(&message)) {
            text = "test " + std::to_string(test->getSubMode());
        } else {
            return;
        }
        std::lock_guard lock(m_mutex);
        m_heard.push_back(text);
    }
    const char* getHandlerName() const override { return "SrcBusNotes"; }
    bool accepts(const MSBI::IMsg&) const override { return true; }
    bool acceptsId(std::int32_t) const override { return true; }
    void setAccepted(std::int32_t, bool) override {}

    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_heard, {});
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_heard;
};

// The test responses and confirmations sent, in order: "response <n>", "confirmed <n>". Make and
// delete it on the UI thread.
class SrcTestNotes : public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver {
public:
    void onMsgSRCTestResponse(SRCI::CMsgSRCTestResponse* message) override
    {
        heard.push_back("response " + std::to_string(message->getResponse()));
    }
    void onMsgSRCTestUserConfirmed(SRCI::CMsgSRCTestUserConfirmed* message) override
    {
        heard.push_back("confirmed " + std::to_string(message->getConfirmation()));
    }
    std::vector<std::string> heard;
};

inline std::string srcScript(const std::string& elements)
{
    return "<?xml version=\"1.0\"?><root><CCmdComposite><Commands>" + elements + "</Commands></CCmdComposite></root>";
}
inline std::string srcOutput(const std::string& text)
{
    return "<Element TYPE=\"CCmdTrace\"><Level>\"Info\"</Level><Text>\"" + text + "\"</Text></Element>";
}
// Longer than any test runs: only an abort ends it.
inline std::string srcWaitLong()
{
    return "<Element TYPE=\"CCmdWait\"><TimeoutMs>600000</TimeoutMs></Element>";
}
inline std::string srcFail()
{
    return "<Element TYPE=\"CCmdFail\"></Element>";
}

class SrcFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        root = std::make_unique<fsatest::MachineFilesRoot>("usrc");
        zips = std::make_unique<PLA::CZIPFileHandler>();
        CMDI::CCmdComposite::registerClass();
        CMDI::CCmdTrace::registerClass();
        CMDI::CCmdWait::registerClass();
        CMDI::CCmdFail::registerClass();
        CMDI::CMsgCMDOutput::registerClass();
        root->put("V/servicescriptsstandard.zip",
                  platest::makeZip({{"TestMainMotor.xml", srcScript(srcOutput("Motor at 300") + srcWaitLong())},
                                    {"TestDurationRun.xml", srcScript(srcOutput("Done"))},
                                    {"TestThreader.xml", srcScript(srcOutput("Threading") + srcFail())},
                                    {"TestHookSwing.xml", "<root><CCmdComposite>"}}));
        bus.subscribeMsgHandler(&busNotes, 1);
    }
    void TearDown() override
    {
        bus.unsubscribeMsgHandler(&busNotes);
        zips.reset();
        root.reset();
        uicutiltest::ModelFixture::TearDown();
    }
    // Runs the work on the UI thread and lets the script and message events that follow run out.
    void onUiDrained(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(drain(ui, 12));
    }

    std::unique_ptr<fsatest::MachineFilesRoot> root;
    std::unique_ptr<PLA::CZIPFileHandler> zips;
    SrcBusNotes busNotes;
};

} // namespace uicsrctest
