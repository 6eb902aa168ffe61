#pragma once
// A dialog around one content widget, exactly as large as the content, laid over the screen. It
// opens modelessly (openIn) or modally (showModalIn: the caller waits in the kit's execute loop,
// which still serves the UI thread's framework events). While it is open the shown things beneath
// it are hidden; removing or destroying the content closes it, and when it leaves its parent the
// things beneath are shown again down to the next dialog layer and the whole screen is redrawn.
// Thread: the UI thread only. Owned by its parent like every kit thing; a closed dialog is
// deleted by the kit.
#include "gui_kit/core/GkDialog.h"

#include <cstdint>

namespace UIF {

class CUIFDialog : public GkDialog {
public:
    // The status bit that marks a dialog layer: the walk that re-shows the screen stops after it.
    static constexpr std::uint16_t kDialogLayer = GkThing::kStaysInFront;

    // A null content stops the program.
    explicit CUIFDialog(GkThing* content);
    ~CUIFDialog() override = default;

    // Hides the shown children of the parent and adds the dialog in front of them, centred. A
    // null parent stops the program.
    void openIn(GkThing* parent);
    // openIn, then runs the kit's execute loop over the whole screen until the dialog closes;
    // the loop's result.
    std::int16_t showModalIn(GkThing* parent);
    // showModalIn from the UI thread's kit queue: the loop runs once the caller's own event has
    // been handled, so whatever the loop then handles (the UI's end among it) may delete the
    // caller and the objects on its way. Until then the dialog is nobody's. A null parent stops
    // the program.
    void showModalLater(GkThing* parent);

    std::int16_t Message(const GkMessage& message) override;

    void Remove(GkThing* thing, bool draw) override;

    GkThing* getContent() const { return m_content; }
    bool isModal() const { return m_modal; }

protected:
    // Closes the dialog once its content has been unlinked: a modal one by a close message that
    // ends its loop, a modeless one by destroying itself.
    void closeAfterContentRemoved();
    // Unlinks the dialog itself or another child; when the dialog left its parent as the front
    // child, shows the things beneath again and has the screen redrawn.
    void removeOther(GkThing* thing, bool draw);

    bool m_modal = false;
    GkThing* m_content;
    GkThing* m_laterParent = nullptr;
};

} // namespace UIF
