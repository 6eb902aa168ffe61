#pragma once
// The screen of a sub-application's least window until its generated screen exists: a light grey
// panel of the machine screen's size with the window's name on its top line, opened as a dialog
// in the parent (the things beneath are hidden while it is open and shown again when it closes).
// The window that keeps it adds its few widgets to the panel.
// Thread: the UI thread. The kit owns the widgets once opened; the screen keeps a plain pointer
// to the panel until it closes.
class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICTalix0 {

class CLeastScreen {
public:
    // The name is kept as given (a literal of the window).
    explicit CLeastScreen(const char* name);
    // Closes the screen.
    ~CLeastScreen();
    CLeastScreen(const CLeastScreen&) = delete;
    CLeastScreen& operator=(const CLeastScreen&) = delete;

    // Builds the panel and opens it in the parent, the widgets that `add` puts on the panel
    // with it; nothing when the screen is open already or the parent is null.
    template <class AddWidgets> void open(GkThing* parent, AddWidgets add)
    {
        if (UIF::CUIFWidget* panel = make(parent)) {
            add(panel);
            openIn(parent);
        }
    }
    void open(GkThing* parent)
    {
        open(parent, [](UIF::CUIFWidget*) {});
    }
    // The screen goes (its widgets later, as the kit deletes them); nothing when closed.
    void close();

    bool isShown() const { return m_content != nullptr; }
    UIF::CUIFWidget* getContent() const { return m_content; }
    const char* getName() const { return m_name; }

private:
    // The panel with the name, or null when the screen is open already or the parent is null.
    UIF::CUIFWidget* make(GkThing* parent);
    // Opens the panel made last in the parent.
    void openIn(GkThing* parent);

    const char* m_name;
    UIF::CUIFWidget* m_content = nullptr;
};

} // namespace UICTalix0
