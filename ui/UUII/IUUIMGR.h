#pragma once
// The UI platform adapter (the desktop window of the machine screen) as the other components see
// it. The start-up publishes the manager once (setInstance, or SYMI::CManagerSingleton<IUUIMGR>:
// a null or a second one is a fatal error); the components that need it fetch it with
// getInstance. The manager keeps the window manager that the window shell asks for its title,
// size and screen parent. Every implementation runs on the UI thread.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "ui/UUII/IUUIWindowManager.h"

namespace UUII {

class IUUIMGR : public SYMI::ISubSystemMGR {
public:
    // The window manager in use until another is installed: title "UUIWin", the default size,
    // the presentation manager as screen parent, no tool parent, no UI of its own.
    class CDefaultWindowManager : public IUUIWindowManager {
    public:
        const char* getTitle() override { return "UUIWin"; }
        GkThing* getScreenParent() override;
        GkThing* getToolParent() override { return nullptr; }
    };

    IUUIMGR();
    ~IUUIMGR() override;

    // The installed manager, reporting the dependency while the system manager settles the
    // order; null when none is installed.
    static IUUIMGR* getInstance();
    // Installs the manager and registers it with the system manager; a second one or a null one
    // is a fatal error.
    static void setInstance(IUUIMGR* manager);

    // The installed window manager; the default one, made on first demand, when none is.
    IUUIWindowManager* getWindowManager();
    // Installs a window manager (not owned); null goes back to the default one.
    void setWindowManager(IUUIWindowManager* windowManager) { m_windowManager = windowManager; }

    const char* getName() const override { return "UUI"; }
    bool usesWinThread() const override { return true; }

    // Makes the UI thread exist; the UI managers call it while they initialise.
    virtual void startUIThread() = 0;

private:
    CDefaultWindowManager* m_defaultWindowManager = nullptr;
    IUUIWindowManager* m_windowManager = nullptr;
};

} // namespace UUII
