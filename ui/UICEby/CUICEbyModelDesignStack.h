#pragma once
// The design stack of the embroidery edit screen: a list model with one entry per design of the
// combination and, when it holds more than one design, an entry for the whole combination
// (value -1). Its value is the combined design's selected design; choosing another entry selects
// that design, choosing the selected one again runs the edit action that all stacks share (the
// screen opens its design-editing page with it).
// CModelDesign: one entry: its thumbnail (CDesignDrawer), its number and its marks.
// CActionEditDesign: installs its action as the shared edit action.
// The stack follows the combined design from construction to destruction; entries and their
// providers are counted and belong to whoever binds them. The shared edit action is process-wide:
// the end of a stack and the end of the framework let it go.
// Thread: the UI thread, as the combined design.
#include "machine/UEPI/CDesignRect.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyControl;

class CUICEbyModelDesignStack : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    class CModelDesign;
    class CActionEditDesign;

    // Both must be given (assertion); the controller is kept but not used. Follows the design.
    CUICEbyModelDesignStack(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    // Stops following the design and lets the shared edit action go.
    ~CUICEbyModelDesignStack() override;

    // The selected design; -1 stands for the whole combination.
    float getValue() override;
    // -1 with more than one design, else 0.
    float getMinimum() override;
    // The design count - 1 (-1 without designs).
    float getMaximum() override;
    // A new entry (uncounted) for the design index v, truncated.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    bool isVisible() override { return true; }
    // Another value selects that design; the current value runs the shared edit action, if any.
    void setValue(float value) override;

    // The list rebuilds.
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;
    void notify() { notifyObservers(); }

    // A new action (uncounted) that installs `action` as the shared edit action.
    CActionEditDesign* createActionEditDesign(UIF::IUIFActionCB* action);
    // The shared edit action; null while none is installed.
    static UIF::IUIFActionCB* getEditAction();
    CUICEbyControl* getControl() const { return m_control; }

private:
    CUICEbyCombinedDesign* m_design;
    CUICEbyControl* m_control;
};

// One design of the stack (index -1: the whole combination).
class CUICEbyModelDesignStack::CModelDesign : public UIF::CUIFPresentationModel {
public:
    class CDesignDrawer;

    // The design must be given (assertion).
    CModelDesign(CUICEbyCombinedDesign* design, std::int32_t index);
    // Lets go of its providers.
    ~CModelDesign() override;

    // The thumbnail, made on the first request and kept.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // "%d" of index + 1 for a single design of several, made once; none otherwise.
    UIF::IUIFTextProvider* getTextProvider() override;
    bool isSelected() override;
    // Selected, and the design's placement is not the neutral one it was loaded with.
    bool isActive() override;
    bool isVisible() override { return true; }
    void notify() { notifyObservers(); }

    std::int32_t getIndex() const { return m_index; }

private:
    std::int32_t m_index;
    CDesignDrawer* m_drawer = nullptr;
    CUICEbyCombinedDesign* m_design;
    UIF::CUIFSimpleTextProvider* m_number = nullptr;
    char m_text[12] = {};
};

// Draws an entry's design small and tilted into the widget; it has no bitmap of its own.
class CUICEbyModelDesignStack::CModelDesign::CDesignDrawer : public UIF::IUIFBitmapProvider {
public:
    // The design must be given (assertion).
    CDesignDrawer(std::int32_t index, CUICEbyCombinedDesign* design);

    const GkBitmap* getBitmap() override { return nullptr; }
    void drawWithoutBitmap(GkThing* widget) override;

    // The design area of the thumbnail: the whole hoop for the combination entry of several
    // designs, else the design's extent; raised at the top to a square when it is wider than high.
    static UEPI::CDesignRect designArea(CUICEbyCombinedDesign* design, std::int32_t index);
    // The pixels the thumbnail is fitted into: 25 pixels in from the client's left, as wide as the
    // client is high less 26, 4 pixels in from the top and the bottom.
    static GkRectangle screenArea(const GkRectangle& client);

private:
    std::int32_t m_index;
    CUICEbyCombinedDesign* m_design;
};

// Running it installs its action as the shared edit action of the design stacks.
class CUICEbyModelDesignStack::CActionEditDesign : public UIF::IUIFActionCB {
public:
    // Holds one reference on the action (may be null: running then removes the installed one).
    CActionEditDesign(CUICEbyModelDesignStack* stack, UIF::IUIFActionCB* action);
    ~CActionEditDesign() override;

    void run(UIF::CUIFWidget* sender) override;
    CUICEbyModelDesignStack* getStack() const { return m_stack; }

private:
    CUICEbyModelDesignStack* m_stack;
    UIF::IUIFActionCB* m_action;
};

} // namespace UICEby
