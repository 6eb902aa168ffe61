#include "ui/UICI/CCmdUICInput.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/THM/CThreadMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "ui/UICI/CMsgUICInput.h"

#include <utility>

namespace UICI {

// Listed at the input channel for the rest of the command's life; bound to the thread that makes it.
class CCmdUICInput::CReceiver : public CMsgUICInput::CMsgUICInputReceiver {
public:
    explicit CReceiver(CCmdUICInput& command) : m_command(command) {}
    void onMsgUICInput(CMsgUICInput* message) override { m_command.onMsgUICInput(message); }

private:
    CCmdUICInput& m_command;
};

void CCmdUICInput::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUICInput>);
}

CCmdUICInput::CCmdUICInput() : CCmdUICInput(std::string()) {}

CCmdUICInput::CCmdUICInput(std::string text) : m_text(std::move(text))
{
    // See NOTE 1.
    if (THM::CThreadMGR::getCallingWorkerThread() != nullptr) {
        m_receiver = std::make_unique<CReceiver>(*this);
    }
}

CCmdUICInput::~CCmdUICInput() = default;

void CCmdUICInput::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Text", m_text);
    SERI::addSimple(context, "WaitForInput", m_waitForInput);
}

void CCmdUICInput::doExecute()
{
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CReceiver>(*this);
    }
    if (m_waitForInput) {
        return; // the next input decides
    }
    if (m_lastInput == m_text) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

void CCmdUICInput::onMsgUICInput(CMsgUICInput* message)
{
    if (m_waitForInput && isRunning()) {
        if (message->getText() == m_text) {
            notifySuccessful();
        } else {
            notifyFailed();
        }
        return;
    }
    m_lastInput = message->getText();
}

} // namespace UICI

// NOTE 1: the command hears inputs from its construction on, so that a script can check an input
// that came before the command's turn. A receiver belongs to the framework thread that makes it,
// and a script session loads and runs its script on its own thread: there the receiver is made
// with the command. A command made on a thread that is no framework worker (a tool, a test's main
// thread) cannot have one yet; it makes it at its first run, on the session's thread, and hears
// the inputs from then on.
