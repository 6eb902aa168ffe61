#pragma once
// The base of the simulation windows: a window adapter that is at the same time the UI platform's
// window manager. It keeps the simulation sub-application, lends the window's screens the
// factories of the simulation actions and models, and makes the signal-track manager on demand.
// Of the window manager it answers the default size and builds nothing; the derived window gives
// title, screen parent, tool parent and user interface.
// Thread: the UI thread. Owned by the simulation manager, which never deletes it while the
// program runs.
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UUII/IUUIWindowManager.h"

#include <cstdint>
#include <string>

namespace UIF {
class CUIFValueModel;
} // namespace UIF

namespace UICSim {

class CSimFabricObserver;
class CUICSimModelPFEItem;
class CUICSimTrackMgr;
class CUISimActionChangePFEItemValue;
class CUISimActionEncoder;
class CUISimActionKey;
class CUISimActionPressedChangePFEItemValue;
class CUISimActionSavePFEItemValues;
class CUISimActionTerminate;
class CUISimModelContextHelp;
class CUISimModelKeyLED;
class CUISimulation;

class CUISimWin : public UICI::IUIWinAdapter, public UUII::IUUIWindowManager {
public:
    class CActionCopyScreenToClipboard;

    // The sub-application is not owned.
    explicit CUISimWin(CUISimulation* simulation);
    // Releases the track manager when one was made.
    ~CUISimWin() override;

    // The factories of the window's screens: each answers a new object without a reference taken
    // (the widget that receives it takes its own). Names and values pass unchanged.
    CUISimActionChangePFEItemValue* createActionChangePFEItemValue(const std::string& itemName, double value);
    CActionCopyScreenToClipboard* createActionCopyScreenToClipboard();
    CUISimActionEncoder* createActionEncoder(std::uint16_t encoderCode, std::int32_t delta);
    CUISimActionKey* createActionKey(std::uint16_t keyCode, bool pressed);
    CUISimActionPressedChangePFEItemValue* createActionPressedChangePFEItemValue(const std::string& itemName,
                                                                                 double value);
    CUISimActionSavePFEItemValues* createActionSavePFEItemValues();
    CUISimActionTerminate* createActionTerminate();
    CUISimModelContextHelp* createModelContextHelp();
    CUISimModelKeyLED* createModelKeyLED(std::int32_t ledId);
    CUICSimModelPFEItem* createModelPFEItem(const std::string& itemName, std::int32_t angleView);

    // The sub-application's fabric observer, and its fabric model (null without an observer).
    CSimFabricObserver* getFabricObserver();
    UIF::CUIFValueModel* getModelFabric();
    // The signal-track manager, made at the first call; the window holds one reference on it
    // however often it is asked.
    CUICSimTrackMgr* getTrackManager();

    CUISimulation* getSimulation() const { return m_simulation; }

private:
    CUISimulation* m_simulation;
    CUICSimTrackMgr* m_trackManager = nullptr;
};

// Copies the machine screen (the window manager's screen parent) through the UI thread's screen
// adapter; nothing happens without one.
class CUISimWin::CActionCopyScreenToClipboard : public UICI::IUIAction {
public:
    // The argument is not used.
    void execute(float argument) override;
};

} // namespace UICSim
