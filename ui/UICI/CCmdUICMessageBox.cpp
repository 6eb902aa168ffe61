#include "ui/UICI/CCmdUICMessageBox.h"

#include "commands/CMDI/core/ICmdFactory.h"
#include "serialisation/SERI/AddSimple.h"
#include "ui/UICI/CMsgUICMessageBoxResult.h"

#include <utility>

namespace UICI {

// Listed at the result channel from the command's first run to its end; bound to the session's
// thread.
class CCmdUICMessageBox::CReceiver : public CMsgUICMessageBoxResult::CMsgUICMessageBoxResultReceiver {
public:
    explicit CReceiver(CCmdUICMessageBox& command) : m_command(command) {}
    void onMsgUICMessageBoxResult(CMsgUICMessageBoxResult* message) override
    {
        m_command.onMsgUICMessageBoxResult(message);
    }

private:
    CCmdUICMessageBox& m_command;
};

void CCmdUICMessageBox::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUICMessageBox>);
}

CCmdUICMessageBox::CCmdUICMessageBox() = default;

CCmdUICMessageBox::CCmdUICMessageBox(std::int32_t boxType, std::string text, std::int32_t requestedResult)
    : m_boxType(boxType), m_requestedResult(requestedResult), m_text(std::move(text))
{
}

CCmdUICMessageBox::~CCmdUICMessageBox() = default;

void CCmdUICMessageBox::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "BoxType", m_boxType);
    SERI::addSimple(context, "Text", m_text);
    SERI::addSimple(context, "RequestedResult", m_requestedResult);
}

void CCmdUICMessageBox::doExecute()
{
    // Listed before the box is asked for, so that no answer can come first. See NOTE 1.
    if (m_receiver == nullptr) {
        m_receiver = std::make_unique<CReceiver>(*this);
    }
    // The box id is the show message's serial number in its signed 32-bit form.
    m_boxId = static_cast<std::int32_t>(send(m_boxType, m_text));
}

void CCmdUICMessageBox::onMsgUICMessageBoxResult(CMsgUICMessageBoxResult* message)
{
    if (!isRunning() || message->getBoxId() != m_boxId) {
        return;
    }
    if (message->getResult() == m_requestedResult) {
        notifySuccessful();
    } else {
        notifyFailed();
    }
}

} // namespace UICI

// NOTE 1: a receiver belongs to the thread that makes it, and commands are made on whatever thread
// reads the script, which need not be a framework thread; the answers matter only while the
// command runs, so the receiver is made at the first run, on the session's thread, and stays
// listed until the command goes.
