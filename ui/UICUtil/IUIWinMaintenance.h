#pragma once
// The maintenance reminder: a modal window, open while a reminder is due. Opening it runs the
// dialog's message loop until the window closes; the window is open and its content kept before
// that loop starts, so that a model change or a close inside the loop finds it consistent.
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/CUIModelMaintenance.h"
#include "ui/UIF/CUIFModelCB.h"

#include <string_view>

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class IUIWinMaintenance : public UIF::CUIFModelCB, public UICI::IUIWinAdapter {
public:
    // A null model stops the program.
    explicit IUIWinMaintenance(CUIModelMaintenance* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinMaintenance() override;

    // The generated window's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* buildContent() = 0;

    // When open: the content closes itself (and its dialog with it).
    void close() override;
    // Opens, closes the window as the model now asks.
    void modelChanged() override;
    // "getModel", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelMaintenance* getModel() const { return m_model; }
    bool isOpen() const { return m_open; }
    UIF::CUIFWidget* getContent() const { return m_content; }

private:
    bool isShowCondition() const;
    // Plays the opening sound, builds the content and shows it in the screen's parent (modally).
    void openWindow();

    bool m_open = false;
    UIF::CUIFWidget* m_content = nullptr;
    CUIModelMaintenance* m_model;
};

} // namespace UICUtil
