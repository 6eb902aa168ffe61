#include "ui/UUII/CCmdUUICopyScreen.h"

#include "commands/CMDI/core/CCmdSession.h"
#include "commands/CMDI/core/ICmdFactory.h"
#include "framework/statecharts/FwReactive.h"
#include "messaging/TCSI/TraceLevels.h"
#include "serialisation/SERI/AddSimple.h"

#include <utility>

namespace UUII {

namespace {

constexpr std::int32_t kEvUUICopyScreenDone = 28407;

// Guards the handler: a request is queued to it only while it exists (its owner clears it under
// the lock before the handler goes, and the handler's end cancels what it has queued).
std::mutex g_handlerMutex;
FwReactive* g_handler = nullptr;

// The answer on its way back to the command's session thread.
class evUUICopyScreenDone : public FwEvent {
public:
    explicit evUUICopyScreenDone(bool copied) : FwEvent(kEvUUICopyScreenDone), copied(copied) {}
    bool copied;
};

} // namespace

struct evUUICopyScreen::Link {
    std::mutex mutex;
    // The command's reply object, null once the command stopped waiting.
    FwReactive* reply = nullptr;
};

evUUICopyScreen::evUUICopyScreen(std::string fileName, std::shared_ptr<Link> link, bool wholeWindow)
    : FwEvent(kEvUUICopyScreen), m_fileName(std::move(fileName)), m_link(std::move(link)), m_wholeWindow(wholeWindow)
{
}

evUUICopyScreen::~evUUICopyScreen()
{
    answer(false);
}

void evUUICopyScreen::answer(bool copied)
{
    if (m_answered) {
        return;
    }
    m_answered = true;
    // Sent under the lock: the command cannot drop its reply object meanwhile.
    std::lock_guard lock(m_link->mutex);
    if (m_link->reply != nullptr) {
        m_link->reply->send(new evUUICopyScreenDone(copied));
    }
}

// Takes the answer on the session's thread.
class CCmdUUICopyScreen::CReply : public FwReactive {
public:
    CReply(CCmdUUICopyScreen* command, FwThread* thread) : FwReactive(thread, false), m_command(command) {}
    std::int32_t handleEvent(FwEvent* event) override
    {
        if (event->getId() != static_cast<std::int16_t>(kEvUUICopyScreenDone)) {
            return kNotConsumed;
        }
        m_command->onCopied(static_cast<evUUICopyScreenDone*>(event)->copied);
        return kConsumed;
    }

private:
    CCmdUUICopyScreen* m_command;
};

void CCmdUUICopyScreen::registerClass()
{
    CMDI::ICmdFactory::getInstance()->registerCreator(kClassName, &CMDI::cmdCreatorOf<CCmdUUICopyScreen>);
}

void CCmdUUICopyScreen::setHandler(FwReactive* handler)
{
    std::lock_guard lock(g_handlerMutex);
    g_handler = handler;
}

CCmdUUICopyScreen::CCmdUUICopyScreen() = default;

CCmdUUICopyScreen::CCmdUUICopyScreen(std::string fileName) : m_fileName(std::move(fileName)) {}

CCmdUUICopyScreen::~CCmdUUICopyScreen()
{
    detach();
}

void CCmdUUICopyScreen::serialize(SERI::ISerContext& context)
{
    SERI::addOptional(context, "FileName", m_fileName, kDefaultFileName);
    SERI::addOptional(context, "Window", m_wholeWindow, false);
}

bool CCmdUUICopyScreen::isPlainFileName(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

void CCmdUUICopyScreen::doExecute()
{
    if (!isPlainFileName(m_fileName)) {
        notifyFailed("FileName \"" + m_fileName + "\" is refused: only a plain file name in the work folder");
        return;
    }
    detach();
    m_link = std::make_shared<evUUICopyScreen::Link>();
    m_reply = std::make_unique<CReply>(this, getSession()->getThread());
    {
        std::lock_guard lock(m_link->mutex);
        m_link->reply = m_reply.get();
    }
    auto* request = new evUUICopyScreen(m_fileName, m_link, m_wholeWindow);
    bool queued = false;
    {
        std::lock_guard lock(g_handlerMutex);
        queued = g_handler != nullptr && g_handler->send(request);
    }
    if (!queued) {
        // Detached first: the request's end answers nobody.
        detach();
        delete request;
        notifyFailed("no window loop runs");
    }
}

void CCmdUUICopyScreen::onTerminate()
{
    detach();
}

void CCmdUUICopyScreen::onCopied(bool copied)
{
    if (copied) {
        notifySuccessful();
    } else {
        notifyFailed("the screen was not copied to " + m_fileName);
    }
}

void CCmdUUICopyScreen::detach()
{
    if (m_link != nullptr) {
        std::lock_guard lock(m_link->mutex);
        m_link->reply = nullptr;
    }
    // Its end drops an answer that is queued already.
    m_reply.reset();
    m_link.reset();
}

} // namespace UUII
