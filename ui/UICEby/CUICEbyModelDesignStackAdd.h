#pragma once
// The design stack of the add-design screen: a list model whose value -1 is the whole
// combination, 0 to n - 1 the designs of the combined design and n the add slot, choosing which
// runs the installed add action instead of selecting a design. Entries are kept until the design's
// content changes (a move does not count) and made again on request.
// CModelDesign: one entry with its thumbnail (CDesignDrawer, a picture painted once into a bitmap
// of its own) and its number; CActionSelectDesign steps the selection, CModelCanSelectDesign
// enables that step, CActionAddDesign installs the add action.
// There is one stack per process, made by getInstance and destroyed with its last reference; the
// instance pointer and the add action are process-wide and the end of the framework forgets them.
// Thread: the UI thread, as the combined design it follows.
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UIF/actions/IUIFActionCB.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyControl;

class CUICEbyModelDesignStackAdd : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    class CModelDesign;
    class CActionSelectDesign;
    class CModelCanSelectDesign;
    class CActionAddDesign;

    // Directions of the stepping action and its enabling model.
    static constexpr std::int32_t kForward = 0;
    static constexpr std::int32_t kBack = 1;

    // The stack, made (uncounted) on the first call with these arguments, which must be given
    // (assertion); later arguments are ignored.
    static CUICEbyModelDesignStackAdd* getInstance(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    // Stops following the design, lets the add action and the entries go, forgets the instance.
    ~CUICEbyModelDesignStackAdd() override;

    // The selected design; -1 stands for the whole combination.
    float getValue() override;
    // -1 with more than one design, else 0.
    float getMinimum() override;
    // The design count: the add slot.
    float getMaximum() override;
    // The kept entry of the design index v (truncated), made on the first request; null below -1.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Selects the design, or on the add slot runs the add action (nothing without one).
    void setValue(float value) override;
    // kForward or kBack by one design; never onto the add slot nor below the minimum.
    void step(std::int32_t direction);

    // Installs the add action with one reference, letting the previous one go.
    static void setAddAction(UIF::IUIFActionCB* action);
    static UIF::IUIFActionCB* getAddAction();

    // New uncounted objects.
    CActionAddDesign* createActionAddDesign(UIF::IUIFActionCB* action);
    CActionSelectDesign* createActionSelectDesign(std::int32_t direction);
    CModelCanSelectDesign* createModelCanSelectDesign(std::int32_t direction);

    // A content change (other than a move) drops the entries; every change but a move notifies.
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;

    CUICEbyCombinedDesign* getCombinedDesign() const { return m_design; }
    CUICEbyControl* getControl() const { return m_control; }

private:
    CUICEbyModelDesignStackAdd(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    void releaseEntries();

    // Slot i + 1 holds the entry of design index i; empty slots are null. One reference each.
    std::vector<CModelDesign*> m_entries;
    CUICEbyCombinedDesign* m_design;
    CUICEbyControl* m_control;
};

// One slot of the add stack: a design, the whole combination (-1) or the add slot (design count).
class CUICEbyModelDesignStackAdd::CModelDesign : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
public:
    class CDesignDrawer;

    // The design must be given (assertion). Follows the design from construction to destruction.
    CModelDesign(CUICEbyCombinedDesign* design, std::int32_t index);
    ~CModelDesign() override;

    // The thumbnail, made on request and kept until a redraw.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // "%d" of index + 1 for a single design of several, made on the first such request and kept.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The add slot.
    bool isActive() override;
    bool isSelected() override;
    bool isVisible() override { return true; }

    // Drops the thumbnail and notifies when its picture changed (see the source).
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;

    std::int32_t getIndex() const { return m_index; }

private:
    std::int32_t m_index;
    CUICEbyCombinedDesign* m_design;
    CDesignDrawer* m_drawer = nullptr;
    UIF::CUIFSimpleTextProvider* m_number = nullptr;
    char m_text[12] = {};
};

// Paints the entry's design tilted into a bitmap of the widget's size once, then hands that out.
class CUICEbyModelDesignStackAdd::CModelDesign::CDesignDrawer : public UIF::IUIFBitmapProvider {
public:
    // The design must be given (assertion).
    CDesignDrawer(CUICEbyCombinedDesign* design, std::int32_t index);
    // Deletes the bitmap, pixels first.
    ~CDesignDrawer() override;

    // Null until painted.
    const GkBitmap* getBitmap() override { return m_bitmap; }
    // Paints the bitmap and draws it at the widget's top-left corner; with a bitmap already
    // there it is a programming error (assertion).
    void drawWithoutBitmap(GkThing* widget) override;

private:
    CUICEbyCombinedDesign* m_design;
    std::int32_t m_index;
    GkBitmap* m_bitmap = nullptr;
};

// Steps the stack's selection one design on (kForward) or back (kBack).
class CUICEbyModelDesignStackAdd::CActionSelectDesign : public UIF::IUIFActionCB {
public:
    CActionSelectDesign(CUICEbyModelDesignStackAdd* stack, std::int32_t direction);
    void run(UIF::CUIFWidget* sender) override;

private:
    CUICEbyModelDesignStackAdd* m_stack;
    std::int32_t m_direction;
};

// Enabled while the step of its direction can move the selection; any other direction: always.
class CUICEbyModelDesignStackAdd::CModelCanSelectDesign : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
public:
    // Follows the stack's combined design from construction to destruction.
    CModelCanSelectDesign(CUICEbyModelDesignStackAdd* stack, std::int32_t direction);
    ~CModelCanSelectDesign() override;

    bool isEnabled() override;
    // A content change other than a move notifies.
    void onDesignChanged(bool contentChanged, std::int32_t reason) override;

private:
    CUICEbyCombinedDesign* m_design;
    std::int32_t m_direction;
};

// Installs its action (one reference held) as the stack's add action.
class CUICEbyModelDesignStackAdd::CActionAddDesign : public UIF::IUIFActionCB {
public:
    CActionAddDesign(CUICEbyModelDesignStackAdd* stack, UIF::IUIFActionCB* action);
    ~CActionAddDesign() override;
    void run(UIF::CUIFWidget* sender) override;

private:
    CUICEbyModelDesignStackAdd* m_stack;
    UIF::IUIFActionCB* m_action;
};

} // namespace UICEby
