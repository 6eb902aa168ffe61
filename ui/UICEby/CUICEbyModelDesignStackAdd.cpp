/*
 * Presents the combined design's selection as a list value, with one further value after the last
 * design that runs a shared add action instead of selecting. Entries are cached in the stack by
 * index and dropped when the content changes, so the list then receives new ones. Each entry also
 * listens to the design itself and discards its thumbnail when the picture is out of date; the
 * thumbnail is painted once into a bitmap. The step action and its enabling model apply the same
 * limits, which leave out the add entry. The current stack and the add action are static state,
 * reset by the framework's end action.
 */
#include "ui/UICEby/CUICEbyModelDesignStackAdd.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyModelDesignStack.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cstdio>
#include <new>

namespace UICEby {

namespace {

using EbyAddStack = CUICEbyModelDesignStackAdd;

// A plain pointer without a reference: it does not keep the stack alive, and the destructor clears
// it.
EbyAddStack* s_stackAddInstance = nullptr;
UIF::IUIFActionCB* s_stackAddAction = nullptr;

void releaseStackAddAction()
{
    UIF::IUIFActionCB* action = s_stackAddAction;
    // Emptied before the release, so that a call back into this code during the release cannot
    // release the action again.
    s_stackAddAction = nullptr;
    if (action != nullptr) {
        action->release();
    }
}

// One run of the framework hands the next neither its add action nor its stack, whose combined
// design and controller end with the run; a stack still held is its holder's to release.
void forgetStackAddState()
{
    releaseStackAddAction();
    s_stackAddInstance = nullptr;
}

// The comma expression registers the function while this file's statics are initialised; the bool
// itself carries no information.
[[maybe_unused]] const bool g_stackAddForgottenAtEnd = (FWK::addEndAction(&forgetStackAddState), true);

void destroyStackAddBitmap(GkBitmap* bitmap)
{
    if (bitmap == nullptr) {
        return;
    }
    // While a screen exists it destroys the bitmap. Without one, the pixels are freed here unless
    // they are flagged as foreign, in which case they belong to someone else, and then the bitmap
    // object itself.
    if (GkScreen* screen = GkThing::GetScreen(); screen != nullptr) {
        screen->DestroyBitmap(bitmap);
        return;
    }
    if ((bitmap->flags & GkBitmap::kForeignPixels) == 0) {
        ::operator delete(bitmap->data);
    }
    delete bitmap;
}

} // namespace

EbyAddStack* CUICEbyModelDesignStackAdd::getInstance(CUICEbyCombinedDesign* design, CUICEbyControl* control)
{
    // The arguments count only when a stack is made: while one exists, a call with another design
    // or controller still returns the existing one. No reference is added for the caller.
    if (s_stackAddInstance == nullptr) {
        s_stackAddInstance = new CUICEbyModelDesignStackAdd(design, control);
    }
    return s_stackAddInstance;
}

CUICEbyModelDesignStackAdd::CUICEbyModelDesignStackAdd(CUICEbyCombinedDesign* design, CUICEbyControl* control)
    : m_design(design), m_control(control)
{
    TCSI_ASSERT(design != nullptr);
    TCSI_ASSERT(control != nullptr);
    m_design->addDesignCB(this);
}

CUICEbyModelDesignStackAdd::~CUICEbyModelDesignStackAdd()
{
    m_design->removeDesignCB(this);
    releaseStackAddAction();
    // Entries let go here may be destroyed at once, and their destructor calls the combined
    // design, which must therefore still exist at this point.
    releaseEntries();
    // After the framework's end action a newer stack may have taken the static pointer; an older
    // one that ends later must not clear it.
    if (s_stackAddInstance == this) {
        s_stackAddInstance = nullptr;
    }
}

void CUICEbyModelDesignStackAdd::releaseEntries()
{
    std::vector<CModelDesign*> entries;
    // The member list is emptied first, so a request for an entry during the releases starts on a
    // fresh list instead of getting an entry about to go. An entry that someone else still
    // references survives its release.
    entries.swap(m_entries);
    for (CModelDesign* entry : entries) {
        if (entry != nullptr) {
            entry->release();
        }
    }
}

float CUICEbyModelDesignStackAdd::getValue()
{
    return static_cast<float>(m_design->getSelectedDesignIndex());
}

float CUICEbyModelDesignStackAdd::getMinimum()
{
    return m_design->getDesignCount() > 1 ? -1.0F : 0.0F;
}

float CUICEbyModelDesignStackAdd::getMaximum()
{
    // One more than the last design index, for the add entry: three designs give values -1 to 3,
    // with 3 for adding; no designs give 0 to 0, the add entry alone.
    return static_cast<float>(m_design->getDesignCount());
}

UIF::CUIFPresentationModel* CUICEbyModelDesignStackAdd::entryForValue(float value)
{
    const auto index = static_cast<std::int32_t>(value);
    // Slot i + 1: an index below -1 has none (a list never asks below its minimum).
    if (index < -1) {
        return nullptr;
    }
    const auto slot = static_cast<std::size_t>(index + 1);
    // The list grows as needed and gaps stay null: a first request for index 2 uses slot 3, so
    // four slots are made and the first three stay empty.
    if (m_entries.size() <= slot) {
        m_entries.resize(slot + 1, nullptr);
    }
    if (m_entries[slot] == nullptr) {
        m_entries[slot] = new CModelDesign(m_design, index);
        // This reference belongs to the stack. The caller gets the pointer without one of its own
        // and must add it to keep the entry beyond the next content change.
        m_entries[slot]->addRef();
    }
    return m_entries[slot];
}

void CUICEbyModelDesignStackAdd::setValue(float value)
{
    // With three designs, 3 runs the add action and 2 selects the last design. Unlike in the edit
    // stack, choosing the selected design again just selects it again.
    if (value != getMaximum()) {
        m_design->selectDesign(static_cast<std::int32_t>(value));
        return;
    }
    if (s_stackAddAction != nullptr) {
        s_stackAddAction->run(nullptr);
    }
}

void CUICEbyModelDesignStackAdd::step(std::int32_t direction)
{
    const float value = getValue();
    if (direction == kForward) {
        // The limit is one below the maximum, so that stepping cannot reach the add entry and run
        // its action. With three designs the maximum is 3: from 1 the step goes to 2, and from 2
        // it does nothing.
        if (getMaximum() - 1.0F > value) {
            setValue(value + 1.0F);
        }
    } else if (direction == kBack) {
        // With several designs a step back from 0 reaches -1, the whole combination; with a single
        // design the minimum is 0 and the step does nothing.
        if (getMinimum() < value) {
            setValue(value - 1.0F);
        }
    }
}

void CUICEbyModelDesignStackAdd::setAddAction(UIF::IUIFActionCB* action)
{
    // Installing the same action again must not go through the release below: if the static
    // pointer held the last reference, the action would be destroyed before it was referenced
    // again.
    if (action == s_stackAddAction) {
        return;
    }
    releaseStackAddAction();
    s_stackAddAction = action;
    if (s_stackAddAction != nullptr) {
        s_stackAddAction->addRef();
    }
}

UIF::IUIFActionCB* CUICEbyModelDesignStackAdd::getAddAction()
{
    return s_stackAddAction;
}

EbyAddStack::CActionAddDesign* CUICEbyModelDesignStackAdd::createActionAddDesign(UIF::IUIFActionCB* action)
{
    return new CActionAddDesign(this, action);
}

EbyAddStack::CActionSelectDesign* CUICEbyModelDesignStackAdd::createActionSelectDesign(std::int32_t direction)
{
    return new CActionSelectDesign(this, direction);
}

EbyAddStack::CModelCanSelectDesign* CUICEbyModelDesignStackAdd::createModelCanSelectDesign(std::int32_t direction)
{
    return new CModelCanSelectDesign(this, direction);
}

void CUICEbyModelDesignStackAdd::onDesignChanged(bool contentChanged, std::int32_t reason)
{
    if (reason == CUICEbyCombinedDesign::kReasonDesignMoved) {
        return;
    }
    // The entries go before the observers are told, so a list that rebuilds in response gets new
    // entries with new numbers and thumbnails. Without a content change they are kept.
    if (contentChanged) {
        releaseEntries();
    }
    notifyObservers();
}

// ---- entry ----

EbyAddStack::CModelDesign::CModelDesign(CUICEbyCombinedDesign* design, std::int32_t index)
    : m_index(index), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
    // Each entry follows the design on its own, so one that a widget still holds after the stack
    // dropped it keeps reacting until it is destroyed.
    m_design->addDesignCB(this);
}

EbyAddStack::CModelDesign::~CModelDesign()
{
    m_design->removeDesignCB(this);
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
    if (m_number != nullptr) {
        m_number->release();
    }
}

UIF::IUIFBitmapProvider* EbyAddStack::CModelDesign::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDesignDrawer(m_design, m_index);
        m_drawer->addRef();
    }
    return m_drawer;
}

UIF::IUIFTextProvider* EbyAddStack::CModelDesign::getTextProvider()
{
    // The conditions matter only until the provider exists; from then on the entry returns the
    // same one. Index 0 shows "1", while the whole combination gets no number.
    if (m_number == nullptr && m_design->getDesignCount() > 1 && m_index >= 0) {
        std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_index + 1));
        m_number = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_number->addRef();
    }
    return m_number;
}

bool EbyAddStack::CModelDesign::isActive()
{
    // Marks the add entry: with three designs that is index 3. The count is read at each call, so
    // the answer follows the design.
    return m_index == m_design->getDesignCount();
}

bool EbyAddStack::CModelDesign::isSelected()
{
    return m_design->getSelectedDesignIndex() == m_index;
}

// A content change redraws every thumbnail but on a move; otherwise the artistic view switched
// on changes only the picture of the whole combination, new thread colours change every one.
void EbyAddStack::CModelDesign::onDesignChanged(bool contentChanged, std::int32_t reason)
{
    const bool redraw = contentChanged ? reason != CUICEbyCombinedDesign::kReasonDesignMoved
                                       : (m_index == -1 && reason == CUICEbyCombinedDesign::kReasonArtisticViewOn) ||
                                             reason == CUICEbyCombinedDesign::kReasonThreadsChanged;
    if (!redraw) {
        return;
    }
    // Only the drawer holds the bitmap, so dropping it is what forces a new picture: the next
    // getBitmapProvider makes a drawer without one. This comes before the notification, or
    // observers would fetch the old drawer again.
    if (m_drawer != nullptr) {
        m_drawer->release();
        m_drawer = nullptr;
    }
    notifyObservers();
}

// ---- thumbnail ----

EbyAddStack::CModelDesign::CDesignDrawer::CDesignDrawer(CUICEbyCombinedDesign* design, std::int32_t index)
    : m_design(design), m_index(index)
{
    TCSI_ASSERT(design != nullptr);
}

EbyAddStack::CModelDesign::CDesignDrawer::~CDesignDrawer()
{
    destroyStackAddBitmap(m_bitmap);
}

// The design is drawn once into a bitmap through a panel of the widget's size at (0, 0); from then
// on the widget draws the bitmap and never asks for this paint step again.
void EbyAddStack::CModelDesign::CDesignDrawer::drawWithoutBitmap(GkThing* widget)
{
    // A second bitmap would overwrite the pointer to the first, which the destructor could then
    // not destroy. The early returns below leave the pointer null, so a later paint can try again.
    TCSI_ASSERT(m_bitmap == nullptr);
    GkScreen* screen = GkThing::GetScreen();
    if (widget == nullptr || screen == nullptr || m_design->getDesignAt(m_index) == nullptr) {
        return;
    }
    const std::int16_t width = widget->RealRect().Width();
    const std::int16_t height = widget->RealRect().Height();
    // Also protects the casts below, where a negative size would become a large unsigned one.
    if (width < 1 || height < 1) {
        return;
    }
    // The same design area as the edit stack's thumbnails.
    const UEPI::CDesignRect area = CUICEbyModelDesignStack::CModelDesign::CDesignDrawer::designArea(m_design, m_index);
    GkBitmap* bitmap =
        screen->CreateBitmap(static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), true);
    if (bitmap == nullptr) {
        return;
    }
    // Made only after the last early return, so no path leaves it behind. The panel stands in for
    // the widget because the bitmap's coordinates start at 0, not at the widget's place on the
    // screen.
    auto* panel = new UIF::CUIFPanel(0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), 0, 0);
    const GkRectangle& target = panel->RealRect();
    CViewTransform transform;
    // The margins are 25 at the left and right and 4 at the top and bottom: target edges 0 and 99
    // give 25 to 74 across. Here the width follows the widget, unlike in the edit stack's
    // screenArea.
    transform.fitPerspective(area.left, area.top, area.right, area.bottom, target.left + 25, target.top + 4,
                             target.right - 25, target.bottom - 4);
    // Drawing on the panel goes into the bitmap between BeginDraw and EndDraw, so the panel must
    // live until EndDraw has returned.
    screen->BeginDraw(panel, bitmap);
    m_design->drawDesign(panel, transform, m_index);
    screen->EndDraw(bitmap);
    delete panel;
    m_bitmap = bitmap;
    // Puts the finished picture at the widget's real position, so that this first paint already
    // shows it.
    screen->Bitmap(widget, GkPosition(widget->RealRect().left, widget->RealRect().top), m_bitmap, false);
}

// ---- actions and the enabling model ----

EbyAddStack::CActionSelectDesign::CActionSelectDesign(CUICEbyModelDesignStackAdd* stack, std::int32_t direction)
    : m_stack(stack), m_direction(direction)
{
    TCSI_ASSERT(stack != nullptr);
}

void EbyAddStack::CActionSelectDesign::run(UIF::CUIFWidget* /*sender*/)
{
    // The stack is held as a plain pointer without a reference, so it must outlive the action.
    m_stack->step(m_direction);
}

EbyAddStack::CModelCanSelectDesign::CModelCanSelectDesign(CUICEbyModelDesignStackAdd* stack, std::int32_t direction)
    : m_design(stack != nullptr ? stack->getCombinedDesign() : nullptr), m_direction(direction)
{
    TCSI_ASSERT(stack != nullptr);
    m_design->addDesignCB(this);
}

EbyAddStack::CModelCanSelectDesign::~CModelCanSelectDesign()
{
    m_design->removeDesignCB(this);
}

bool EbyAddStack::CModelCanSelectDesign::isEnabled()
{
    const std::int32_t count = m_design->getDesignCount();
    const std::int32_t low = count > 1 ? -1 : 0;
    const std::int32_t selected = m_design->getSelectedDesignIndex();
    if (m_direction == kForward) {
        // These limits must match those in step, or a button would be enabled without effect. With
        // three designs, forward ends at selection 2 and back at -1; with none, both are disabled
        // at selection 0.
        return selected >= low && selected < count - 1;
    }
    if (m_direction == kBack) {
        return selected > low;
    }
    return true;
}

void EbyAddStack::CModelCanSelectDesign::onDesignChanged(bool contentChanged, std::int32_t reason)
{
    if (contentChanged && reason != CUICEbyCombinedDesign::kReasonDesignMoved) {
        notifyObservers();
    }
}

EbyAddStack::CActionAddDesign::CActionAddDesign(CUICEbyModelDesignStackAdd* stack, UIF::IUIFActionCB* action)
    : m_stack(stack), m_action(action)
{
    TCSI_ASSERT(stack != nullptr);
    if (m_action != nullptr) {
        m_action->addRef();
    }
}

EbyAddStack::CActionAddDesign::~CActionAddDesign()
{
    if (m_action != nullptr) {
        m_action->release();
    }
}

void EbyAddStack::CActionAddDesign::run(UIF::CUIFWidget* /*sender*/)
{
    // The stack takes its own reference, so the add action stays installed after this object is
    // gone. A null action removes the one installed.
    m_stack->setAddAction(m_action);
}

} // namespace UICEby
