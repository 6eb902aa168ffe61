#pragma once
// The dialog of the context help: it wraps a context-help window, stays transparent over the
// screen (nothing beneath is hidden) and, when the user touches a place of the screen, shows the
// help page of the deepest widget with a help page under the touch, or the general page when
// there is none. Only one is open at a time: asking for a second closes the open one.
// Thread: the UI thread only; the open dialog is known to that thread alone.
#include "ui/UIF/widgets/CUIFDialog.h"

#include <cstdint>
#include <string>

namespace UIF {

class IUIFWinContextHelp;

class CUIFContextHelpDialog : public CUIFDialog {
public:
    // The page shown for a touch on a place without any help page.
    static constexpr const char* kGeneralPage = "w4724.htm";

    // Owns the window (a null window stops the program); shows its root.
    explicit CUIFContextHelpDialog(IUIFWinContextHelp* window);
    ~CUIFContextHelpDialog() override;

    // When no context help is open: becomes the open one, added in front of the parent (a null
    // parent stops the program), and true. Otherwise the open one is closed, this dialog is
    // deleted at once and the result is false.
    bool openIn(GkThing* parent);
    // openIn; when it opened, the kit's execute loop until the dialog closes and its result,
    // else 0.
    std::int16_t showModalIn(GkThing* parent);
    // Closes the open context help, if any, by destroying its window's root.
    static void close();
    static CUIFContextHelpDialog* getOpenDialog() { return s_openDialog; }

    // The help page of the deepest widget with one under the point, walking the parent's things
    // from the front (the dialog itself left out); empty when none has one.
    std::string findHelpPage(std::int16_t x, std::int16_t y) const;

    std::int16_t Message(const GkMessage& message) override;
    void Draw() override;
    void Remove(GkThing* thing, bool draw) override;

    IUIFWinContextHelp* getContextHelpWindow() const { return m_window; }

private:
    static GkThing* rootOf(IUIFWinContextHelp* window);
    void selectPage(std::int16_t x, std::int16_t y);

    static CUIFContextHelpDialog* s_openDialog;
    IUIFWinContextHelp* m_window;
};

} // namespace UIF
