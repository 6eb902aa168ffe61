#pragma once
// Everything the control window shows, without the drawing: the controls by item id, the list of
// controls and the cascade of new windows. The window thread takes the mailbox's news into it when
// it wakes, draws from it when something shown changed and feeds the user's actions back into its controls and list.
// Thread: the window thread. Owned by the window.
#include "emulator/PFGWin32/CCascade.h"
#include "emulator/PFGWin32/CControlMailbox.h"
#include "emulator/PFGWin32/COperatingItemList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
class RegistryStore;
}

namespace PFGWin32 {

class COperatingItemControl;

class CControlBoard {
public:
    // screenHeight and width: the area the item windows fill (the host window's height, and its
    // width left of the list; 0 for no bound).
    CControlBoard(platform::RegistryStore& store, std::int32_t screenHeight, std::int32_t width = 0);
    ~CControlBoard();
    CControlBoard(const CControlBoard&) = delete;
    CControlBoard& operator=(const CControlBoard&) = delete;

    // Takes the new controls (placed, listed) and the enabled inputs in their order, then the
    // values. The test hooks stay in the mail for the window. True when what the window shows
    // changed: a control or an input came, or the label of a shown item has another text now (a
    // hidden item's value, or a report of the value already shown, changes nothing to draw).
    bool take(CControlMailbox::Mail& mail);

    // The control of the id, or null.
    COperatingItemControl* find(const std::string& itemId) const;
    const std::map<std::string, std::unique_ptr<COperatingItemControl>>& getControls() const { return m_controls; }
    COperatingItemList& getList() { return m_list; }

private:
    void addControl(std::unique_ptr<COperatingItemControl> control);

    platform::RegistryStore& m_store;
    CCascade m_cascade;
    std::map<std::string, std::unique_ptr<COperatingItemControl>> m_controls;
    COperatingItemList m_list;
};

} // namespace PFGWin32
