/*
 * Applies a batch of mail to the controls: take files and places new ones through addControl,
 * enables inputs, then sets values, looking up each control with find. The map owns the controls
 * and the list gets plain pointers to them; a filed control is never removed, so these pointers
 * hold as long as the board.
 */
#include "emulator/PFGWin32/CControlBoard.h"

#include "emulator/PFGWin32/COperatingItemControl.h"
#include "messaging/TCSI/assertionFailed.h"

namespace PFGWin32 {

CControlBoard::CControlBoard(platform::RegistryStore& store, std::int32_t screenHeight, std::int32_t width)
    : m_store(store), m_cascade(screenHeight, width)
{
}

CControlBoard::~CControlBoard() = default;

bool CControlBoard::take(CControlMailbox::Mail& mail)
{
    bool changed = !mail.posted.empty();
    // In the order posted: the cascade places each window after those before it. The UI thread
    // posts an id's input after its control, and values only for ids with a control.
    for (CControlMailbox::Mail::Posted& posted : mail.posted) {
        if (posted.created != nullptr) {
            addControl(std::move(posted.created));
            continue;
        }
        COperatingItemControl* control = find(posted.inputEnabled);
        TCSI_ASSERT(control != nullptr);
        control->enableInput(m_cascade);
    }
    mail.posted.clear();
    for (const auto& [itemId, value] : mail.values) {
        COperatingItemControl* control = find(itemId);
        TCSI_ASSERT(control != nullptr);
        // setValue stands left of || so that each value is stored even when an earlier one already
        // set changed.
        changed = control->setValue(value) || changed;
    }
    mail.values.clear();
    return changed;
}

COperatingItemControl* CControlBoard::find(const std::string& itemId) const
{
    auto found = m_controls.find(itemId);
    return found == m_controls.end() ? nullptr : found->second.get();
}

void CControlBoard::addControl(std::unique_ptr<COperatingItemControl> control)
{
    TCSI_ASSERT(control != nullptr);
    control->setStore(&m_store);
    control->placeWindow(m_cascade);
    COperatingItemControl* placed = control.get();
    // std::move is only a cast here, so getItemId still reaches the control whichever argument is
    // evaluated first. The object itself does not move, and placed still points to it once the map
    // owns it.
    const bool filed = m_controls.emplace(control->getItemId(), std::move(control)).second;
    // An id may be filed only once: emplace does not replace an existing control.
    TCSI_ASSERT(filed);
    m_list.addControl(placed, placed->isShown());
}

} // namespace PFGWin32
