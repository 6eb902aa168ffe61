/*
 * Sets up the process-wide kit objects for one test and takes them down again. The screen it makes
 * is a TextNotingScreen, which AuditTexts later asks about the texts in a picture.
 */
#include "gui_kit/testsupport/GkKitSession.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"
#include "gui_kit/testsupport/GkTextAudit.h"

namespace gktest {

KitSession::KitSession(std::int16_t width, std::int16_t height)
{
    // The corners are inclusive: 480 x 272 gives (0, 0) to (479, 271).
    const GkRectangle whole(0, 0, static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height - 1));
    auto screen = std::make_unique<TextNotingScreen>(whole);
    // Taken before the move, since m_screen knows only the base type; m_texts owns nothing.
    m_texts = screen.get();
    m_screen = std::move(screen);
    s_current = this;
    GkThing::SetScreen(m_screen.get());
    m_queue = std::make_unique<GkMessageQueue>();
    GkThing::SetMessageQueue(m_queue.get());
    m_manager = std::make_unique<GkPresentationManager>(whole);
    GkThing::SetPresentationManager(m_manager.get());
}

KitSession::~KitSession()
{
    if (s_current == this) {
        s_current = nullptr;
    }
    // Each object is unpublished before it is deleted, so GkThing is not left with a pointer to a
    // dead one.
    GkThing::SetPresentationManager(nullptr);
    m_manager.reset();
    GkThing::SetMessageQueue(nullptr);
    m_queue.reset();
    GkThing::SetScreen(nullptr);
    m_screen.reset();
}

Picture KitSession::Shown() const
{
    return DisplayPicture(*m_screen);
}

KitSession* KitSession::s_current = nullptr;

std::vector<TextDefect> KitSession::AuditTexts(const Picture& shown) const
{
    return m_texts->Audit(shown);
}

} // namespace gktest
