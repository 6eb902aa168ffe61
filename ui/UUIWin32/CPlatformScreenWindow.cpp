#include "ui/UUIWin32/CWinMsgAdapter.h"

namespace UUIWin32 {

namespace {

// The platform's machine window as the screen's window; closed with the object.
class CPlatformScreenWindow : public IScreenWindow {
public:
    explicit CPlatformScreenWindow(std::unique_ptr<platform::MachineWindow> window) : m_window(std::move(window)) {}

    void present(const std::uint32_t* pixels, std::int32_t stride, std::int32_t left, std::int32_t top,
                 std::int32_t width, std::int32_t height) override
    {
        m_window->present(pixels, stride, left, top, width, height);
    }

    Kept kept() const override
    {
        return Kept{m_window->presented(), m_window->width(), m_window->width(), m_window->height()};
    }

    void setContrast(std::int32_t percent) override { m_window->setContrast(percent); }

private:
    std::unique_ptr<platform::MachineWindow> m_window;
};

} // namespace

std::unique_ptr<IScreenWindow> CWinMsgAdapter::openMachineWindow(const platform::MachineWindowOptions& options,
                                                                 platform::WindowEventSink& sink, std::string& failure)
{
    std::unique_ptr<platform::MachineWindow> window = platform::MachineWindow::open(options, sink, failure);
    if (window == nullptr) {
        return nullptr;
    }
    return std::make_unique<CPlatformScreenWindow>(std::move(window));
}

} // namespace UUIWin32
