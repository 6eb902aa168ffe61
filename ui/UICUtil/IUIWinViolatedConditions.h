#pragma once
// The violated-conditions window: open while conditions stop the machine, closed when none is
// left.
// The generated window supplies the layout through buildContent; the base decides when it opens
// (in a dialog over the screen's parent, with the opening sound) and closes. It observes its model
// and holds a reference on its value-model part from construction to destruction.
// Thread: the UI thread.
#include "ui/UICI/IUIWinAdapter.h"
#include "ui/UICUtil/CUIModelViolatedConditions.h"
#include "ui/UIF/CUIFModelCB.h"

#include <string_view>

class GkThing;

namespace UIF {
class CUIFWidget;
}

namespace UICUtil {

class IUIWinViolatedConditions : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // A null model stops the program.
    explicit IUIWinViolatedConditions(CUIModelViolatedConditions* model);
    // Closes the window, stops observing and lets the model go.
    ~IUIWinViolatedConditions() override;

    // The generated window's layout: a new root widget of the content.
    virtual UIF::CUIFWidget* buildContent() = 0;

    // When open: the content closes itself (and its dialog with it).
    void close() override;
    // Opens, closes the window as the model now asks.
    void modelChanged() override;
    // "getModel", then the window adapter's names.
    UIF::IUIFReferenceCounted* lookup(std::string_view name) override;

    CUIModelViolatedConditions* getModel() const { return m_model; }
    bool isOpen() const { return m_open; }
    UIF::CUIFWidget* getContent() const { return m_content; }

private:
    bool isShowCondition() const;
    // Plays the opening sound, builds the content and shows it in the screen's parent.
    void openWindow();

    bool m_open = false;
    UIF::CUIFWidget* m_content = nullptr;
    CUIModelViolatedConditions* m_model;
};

} // namespace UICUtil
