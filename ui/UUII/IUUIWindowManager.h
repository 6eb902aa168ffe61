#pragma once
// What the desktop window shell asks of the application: the window's title and size, the kit
// things the machine screen's windows live under, and the building of the user interface once the
// window is shown. IUUIMGR::getWindowManager answers the installed one (by default
// IUUIMGR::CDefaultWindowManager); the simulation window installs its own.
// Thread: the UI thread (defaultSize is set before the UI thread starts its window).

class GkThing;

namespace UUII {

class IUUIWindowManager {
public:
    struct Size {
        int width;
        int height;
    };
    // The client size of the default body of getSize: the machine screen.
    static inline Size defaultSize{480, 272};

    virtual ~IUUIWindowManager() = default;

    // The window title, or null for the application's version string.
    virtual const char* getTitle() = 0;
    // The size of the window's client area in pixels; by default defaultSize.
    virtual void getSize(int& width, int& height);
    // The kit thing under which the machine screen's windows live; the clipboard copy takes its
    // rectangle.
    virtual GkThing* getScreenParent() = 0;
    // The kit thing for tool windows, or null when there is none.
    virtual GkThing* getToolParent() = 0;
    // Called once on the UI thread after the main window is shown; by default nothing.
    virtual void createUserInterface() {}
};

} // namespace UUII
