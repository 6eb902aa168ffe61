#include "gui_kit/testsupport/GkKitSession.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

namespace gktest {

KitSession::KitSession(std::int16_t width, std::int16_t height)
{
    const GkRectangle whole(0, 0, static_cast<std::int16_t>(width - 1), static_cast<std::int16_t>(height - 1));
    m_screen = std::make_unique<L32Screen>(whole);
    GkThing::SetScreen(m_screen.get());
    m_queue = std::make_unique<GkMessageQueue>();
    GkThing::SetMessageQueue(m_queue.get());
    m_manager = std::make_unique<GkPresentationManager>(whole);
    GkThing::SetPresentationManager(m_manager.get());
}

KitSession::~KitSession()
{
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

} // namespace gktest
