/*
 * Presents the combined design's selection as the value of a list and gives the list a fresh entry
 * for each value it asks for. Stack and entries keep no copy of the selection: they ask the
 * combined design at each call, and a design change is passed on so that observers ask again. An
 * entry makes its thumbnail drawer and its number on demand, and the drawer fits the design area
 * into the widget at each paint. The action for a repeated choice sits in one static pointer,
 * filled by CActionEditDesign and emptied by the stack's destructor or the framework's end action.
 */
#include "ui/UICEby/CUICEbyModelDesignStack.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <cstdio>

namespace UICEby {

namespace {

using EbyEditStack = CUICEbyModelDesignStack;

// The edit action that every design stack runs when its selected entry is chosen again.
UIF::IUIFActionCB* s_stackEditAction = nullptr;

void releaseStackEditAction()
{
    // The pointer is emptied before the release, so code that runs during the release finds no
    // shared action and cannot release it a second time.
    UIF::IUIFActionCB* action = s_stackEditAction;
    s_stackEditAction = nullptr;
    if (action != nullptr) {
        action->release();
    }
}

// An action left installed by one run of the framework belongs to that run's screens.
[[maybe_unused]] const bool g_stackEditActionReleasedAtEnd = (FWK::addEndAction(&releaseStackEditAction), true);

// The placement a design has when it is loaded: every field tested exactly, in this order.
bool stackEntryIsNeutral(const CUICEbyCombinedDesign::CDesignEntry& entry)
{
    const UEPI::CRecalculationSettings& stitches = entry.getStitchParameters();
    // No tolerance is applied: a stored scale of 100.5 or a rotation of 360.0 counts as changed,
    // while values set back to exactly 100 and 0 count as neutral again.
    return !entry.isMirrorX() && !entry.isMirrorY() && entry.getOffsetX() == 0 && entry.getOffsetY() == 0 &&
           entry.getRotation() == 0.0F && entry.getScale() == 100.0F && entry.getScaleX() == 100.0F &&
           entry.getScaleY() == 100.0F && entry.getLetteringArc() == 0.0F && entry.getLetterSpacing() == 0 &&
           stitches.factor == 1.0F && !stitches.valueEnabled;
}

} // namespace

CUICEbyModelDesignStack::CUICEbyModelDesignStack(CUICEbyCombinedDesign* design, CUICEbyControl* control)
    : m_design(design), m_control(control)
{
    TCSI_ASSERT(design != nullptr);
    TCSI_ASSERT(control != nullptr);
    // The design is given a plain pointer to this object, which the destructor takes back; the
    // design must therefore outlive the stack.
    m_design->addDesignCB(this);
}

CUICEbyModelDesignStack::~CUICEbyModelDesignStack()
{
    m_design->removeDesignCB(this);
    releaseStackEditAction();
}

float CUICEbyModelDesignStack::getValue()
{
    return static_cast<float>(m_design->getSelectedDesignIndex());
}

float CUICEbyModelDesignStack::getMinimum()
{
    return m_design->getDesignCount() > 1 ? -1.0F : 0.0F;
}

float CUICEbyModelDesignStack::getMaximum()
{
    return static_cast<float>(m_design->getDesignCount() - 1);
}

UIF::CUIFPresentationModel* CUICEbyModelDesignStack::entryForValue(float value)
{
    // Nothing is cached: two requests for the same value give two entries, each with its own
    // drawer and number. The cast goes toward zero, so 2.9 gives design 2 and -0.5 gives design 0,
    // not the combination.
    return new CModelDesign(m_design, static_cast<std::int32_t>(value));
}

void CUICEbyModelDesignStack::setValue(float value)
{
    // The comparison uses the value before truncation. With design 1 selected, 1.0 runs the edit
    // action and 2.0 selects design 2.
    if (value != getValue()) {
        m_design->selectDesign(static_cast<std::int32_t>(value));
        return;
    }
    if (s_stackEditAction != nullptr) {
        s_stackEditAction->run(nullptr);
    }
}

void CUICEbyModelDesignStack::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/)
{
    // Both arguments are ignored, so a mere move of a design also reaches the observers; the add
    // stack filters that case out.
    notifyObservers();
}

EbyEditStack::CActionEditDesign* CUICEbyModelDesignStack::createActionEditDesign(UIF::IUIFActionCB* action)
{
    return new CActionEditDesign(this, action);
}

UIF::IUIFActionCB* CUICEbyModelDesignStack::getEditAction()
{
    return s_stackEditAction;
}

// ---- entry ----

EbyEditStack::CModelDesign::CModelDesign(CUICEbyCombinedDesign* design, std::int32_t index)
    : m_index(index), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

EbyEditStack::CModelDesign::~CModelDesign()
{
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
    if (m_number != nullptr) {
        m_number->release();
    }
}

UIF::IUIFBitmapProvider* EbyEditStack::CModelDesign::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDesignDrawer(m_index, m_design);
        // The entry's own reference keeps the drawer alive when a widget that bound it lets go.
        m_drawer->addRef();
    }
    return m_drawer;
}

UIF::IUIFTextProvider* EbyEditStack::CModelDesign::getTextProvider()
{
    // The count is asked at each call, so the number vanishes when only one design is left, even
    // if its provider was already made.
    if (m_design->getDesignCount() <= 1 || m_index < 0) {
        return nullptr;
    }
    if (m_number == nullptr) {
        std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_index + 1));
        m_number = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_number->addRef();
    }
    return m_number;
}

bool EbyEditStack::CModelDesign::isSelected()
{
    return m_design->getSelectedDesignIndex() == m_index;
}

bool EbyEditStack::CModelDesign::isActive()
{
    if (!isSelected()) {
        return false;
    }
    const CUICEbyCombinedDesign::CDesignEntry* entry =
        m_design->findDesignEntry(m_design->getDesignAt(m_design->getSelectedDesignIndex()));
    // A selected design for which no entry is found counts as inactive.
    return entry != nullptr && !stackEntryIsNeutral(*entry);
}

// ---- thumbnail ----

EbyEditStack::CModelDesign::CDesignDrawer::CDesignDrawer(std::int32_t index, CUICEbyCombinedDesign* design)
    : m_index(index), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

UEPI::CDesignRect EbyEditStack::CModelDesign::CDesignDrawer::designArea(CUICEbyCombinedDesign* design,
                                                                        std::int32_t index)
{
    UEPI::CDesignRect area;
    CUICEbyModelHoop* hoop = design->getModelHoop();
    // Without a hoop model the combination falls back to its extent, like a single design.
    if (design->getDesignCount() > 1 && index == -1 && hoop != nullptr) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        hoop->getHoopSize(width, height);
        area = UEPI::CDesignRect(0, height, width, 0);
    } else {
        area = design->getExtent(design->getDesignAt(index));
    }
    // Only the top edge is raised, so the design stays at the bottom of the square. An extent 1000
    // wide and 400 high with its bottom at 0 gets its top at 1000; one that is higher than wide
    // stays as it is.
    if (area.getWidth() > area.getHeight()) {
        area.top = area.bottom + area.getWidth();
    }
    return area;
}

GkRectangle EbyEditStack::CModelDesign::CDesignDrawer::screenArea(const GkRectangle& client)
{
    const auto left = static_cast<std::int16_t>(client.left + 25);
    // The width comes from the client's height, not from its width: with left 10 and a height of
    // 60, the area runs from 35 to 35 + 60 - 26 = 69.
    const auto right = static_cast<std::int16_t>(left + client.Height() - 26);
    return GkRectangle(left, static_cast<std::int16_t>(client.top + 4), right,
                       static_cast<std::int16_t>(client.bottom - 4));
}

void EbyEditStack::CModelDesign::CDesignDrawer::drawWithoutBitmap(GkThing* widget)
{
    // An index that no longer yields a design is dropped here, before its extent is asked for.
    if (widget == nullptr || m_design->getDesignAt(m_index) == nullptr) {
        return;
    }
    const UEPI::CDesignRect area = designArea(m_design, m_index);
    const GkRectangle screen = screenArea(widget->ClientRect());
    CViewTransform transform;
    transform.fitPerspective(area.left, area.top, area.right, area.bottom, screen.left, screen.top, screen.right,
                             screen.bottom);
    m_design->drawDesign(widget, transform, m_index);
}

// ---- edit action ----

EbyEditStack::CActionEditDesign::CActionEditDesign(CUICEbyModelDesignStack* stack, UIF::IUIFActionCB* action)
    : m_stack(stack), m_action(action)
{
    if (m_action != nullptr) {
        m_action->addRef();
    }
}

EbyEditStack::CActionEditDesign::~CActionEditDesign()
{
    if (m_action != nullptr) {
        m_action->release();
    }
}

void EbyEditStack::CActionEditDesign::run(UIF::CUIFWidget* /*sender*/)
{
    if (m_action == s_stackEditAction) {
        return;
    }
    releaseStackEditAction();
    // The shared pointer gets a reference of its own beside the one this object holds, so the
    // installed action stays valid after this object is gone.
    s_stackEditAction = m_action;
    if (s_stackEditAction != nullptr) {
        s_stackEditAction->addRef();
    }
}

} // namespace UICEby
