#include "gui_kit/controls/GkTabWindow.h"

#include "gui_kit/controls/GkTextHolder.h"
#include "gui_kit/controls/GkValueStepper.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTabBlack = 0x000000;
constexpr std::uint32_t kTabDarkGrey = 0x808080;
constexpr std::uint32_t kTabLightGrey = 0xC0C0C0;
constexpr std::uint32_t kTabWhite = 0xFFFFFF;

constexpr std::int16_t kTabKeyCode = 9;
constexpr std::uint16_t kStepperStyle = 0x8000;
constexpr std::uint16_t kTabWindowSignals = 1U << GkTabWindow::kSignalTab;
// The room the stepper takes at the strip's far end, with its margins.
constexpr int kStepperRoom = 36;

std::int16_t tabCoordinate(int value)
{
    return static_cast<std::int16_t>(value);
}

std::uint16_t stepperSignal(std::uint8_t signal)
{
    return static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * GkTabWindow::kStepperId + signal);
}

// Voids the pending messages of the thing and of everything below it.
void TabPurgeTree(GkMessageQueue& queue, const GkThing* thing)
{
    queue.Purge(thing);
    for (const GkThing* child = thing->FirstChild(); child != nullptr; child = child->NextSibling()) {
        TabPurgeTree(queue, child);
    }
}

void TabDelete(GkThing* thing)
{
    if (GkMessageQueue* queue = GkThing::GetMessageQueue(); queue != nullptr) {
        queue->KillTimer(thing, 0);
        TabPurgeTree(*queue, thing);
    }
    delete thing;
}

} // namespace

GkTabWindow::GkTabWindow(const GkRectangle& rect, std::uint16_t style, std::uint8_t tabCount)
    : GkWindow(rect, style), m_pages(tabCount, nullptr), m_font(GkTextHolder::DefaultFont(kTabFontIndex)),
      m_count(tabCount)
{
    m_type = kTabWindowThing;
    m_status &= static_cast<std::uint16_t>(~kSizable);
    m_colours[0] = kTabLightGrey;
    m_colours[1] = kTabLightGrey;
    m_colours[2] = kTabBlack;
    m_colours[3] = kTabBlack;
    m_signals = kTabWindowSignals;
    if ((style & kTextTabs) != 0) {
        m_texts.resize(tabCount);
    }
}

GkTabWindow::~GkTabWindow()
{
    for (GkWindow*& page : m_pages) {
        if (page != nullptr && page->Parent() != this) {
            TabDelete(page);
        }
        page = nullptr;
    }
}

void GkTabWindow::SetTabText(std::uint8_t index, const char* text)
{
    if (index >= m_count || m_texts.empty()) {
        return;
    }
    if (text == nullptr) {
        m_texts[index].reset();
    } else {
        m_texts[index] = std::string(text);
    }
}

void GkTabWindow::SetPage(std::uint8_t index, GkWindow* page)
{
    if (index >= m_count) {
        return;
    }
    if (GkWindow* old = m_pages[index]; old != nullptr && old != page) {
        if (old->Parent() == this) {
            Remove(old, page == nullptr);
        }
        TabDelete(old);
    }
    m_pages[index] = page;
    if (index == m_current && HasStatus(kVisible) && page != nullptr) {
        ShowCurrentPage(true);
    }
}

void GkTabWindow::SelectTab(std::uint8_t index)
{
    if (index >= m_count || index == m_current) {
        return;
    }
    if (m_stepper != nullptr && m_tabWidth > 0) {
        const int left = m_rect.left + (index - m_firstVisible) * m_tabWidth;
        const int right = left + m_tabWidth;
        const int stepperLeft = m_stepper->RealRect().left;
        if (right >= stepperLeft) {
            m_firstVisible =
                static_cast<std::uint8_t>(std::max(0, index - (stepperLeft - m_rect.left) / m_tabWidth + 1));
        }
        if (left < m_rect.left) {
            m_firstVisible = index;
        }
    }
    RemoveCurrentPage();
    m_current = index;
    ShowCurrentPage(false);
    if (!HasStatus(kVisible)) {
        return;
    }
    Invalidate(m_rect);
    Draw();
    if (m_id != 0 && m_parent != nullptr) {
        if (GkMessageQueue* queue = GetMessageQueue(); queue != nullptr) {
            GkMessage signal(m_parent, static_cast<std::uint16_t>(GkMessage::kSignalBase + 16 * m_id + kSignalTab));
            signal.source = this;
            signal.data = static_cast<std::int16_t>(m_id);
            signal.value = index;
            queue->Push(signal);
        }
    }
}

std::int16_t GkTabWindow::Message(const GkMessage& message)
{
    switch (message.type) {
    case GkMessage::kResize:
        RemoveCurrentPage();
        GkWindow::Message(message);
        ShowCurrentPage(false);
        if (HasStatus(kVisible) && m_parent != nullptr) {
            m_parent->Invalidate(m_parent->RealRect());
            m_parent->Draw();
        }
        return 0;
    case GkMessage::kShow:
        LayoutTabs();
        GkWindow::Message(message);
        ShowCurrentPage(false);
        return 0;
    case GkMessage::kPointerDown: {
        const bool inStrip = TabsOnTop() ? message.y < m_client.top : message.y > m_client.bottom;
        if (inStrip && m_tabWidth > 0 && message.x >= m_rect.left) {
            const int column = (message.x - m_rect.left) / m_tabWidth;
            if (column < m_visibleCount && m_firstVisible + column < m_count && m_firstVisible + column != m_current) {
                SelectTab(static_cast<std::uint8_t>(m_firstVisible + column));
            }
        }
        return 0;
    }
    case GkMessage::kGotFocus:
    case GkMessage::kLostFocus:
        GkThing::Message(message);
        RedrawStrip();
        return 0;
    case GkMessage::kKeyDown:
        switch (message.data) {
        case kTabKeyCode:
            return TakeFocus(message);
        case GkMessage::kKeyArrowUp:
            if (TabsOnTop()) {
                return TakeFocus(message);
            }
            FocusPage();
            return 0;
        case GkMessage::kKeyArrowDown:
            if (!TabsOnTop()) {
                return TakeFocus(message);
            }
            if (m_pages[m_current] == nullptr) {
                return GkWindow::Message(message);
            }
            FocusPage();
            return 0;
        case GkMessage::kKeyArrowLeft:
            if (m_current > 0) {
                SelectTab(static_cast<std::uint8_t>(m_current - 1));
                return 0;
            }
            return GkThing::Message(message);
        case GkMessage::kKeyArrowRight:
            if (m_current + 1 < m_count) {
                SelectTab(static_cast<std::uint8_t>(m_current + 1));
                return 0;
            }
            return GkThing::Message(message);
        default:
            return GkWindow::Message(message);
        }
    default:
        if (message.type == stepperSignal(GkValueStepper::kSignalUp)) {
            if (m_firstVisible + m_visibleCount < m_count) {
                ++m_firstVisible;
                RedrawStrip();
            }
            return 0;
        }
        if (message.type == stepperSignal(GkValueStepper::kSignalDown)) {
            if (m_firstVisible > 0) {
                --m_firstVisible;
                RedrawStrip();
            }
            return 0;
        }
        return GkWindow::Message(message);
    }
}

std::int16_t GkTabWindow::TakeFocus(const GkMessage& message)
{
    GkPresentationManager* manager = GetPresentationManager();
    if (manager != nullptr && manager->GetInputFocus() != this) {
        manager->MoveFocusTo(this);
        return 0;
    }
    return GkWindow::Message(message);
}

void GkTabWindow::FocusPage()
{
    GkPresentationManager* manager = GetPresentationManager();
    if (manager != nullptr && m_pages[m_current] != nullptr) {
        manager->MoveFocusTo(m_pages[m_current]);
    }
    RedrawStrip();
}

const char* GkTabWindow::TabText(std::uint8_t index) const
{
    if (index >= m_texts.size() || !m_texts[index].has_value()) {
        return nullptr;
    }
    return m_texts[index]->c_str();
}

void GkTabWindow::LayoutTabs()
{
    int width = 0;
    int height = 0;
    if (!m_texts.empty()) {
        for (std::uint8_t index = 0; index < m_count; ++index) {
            if (const char* text = TabText(index); text != nullptr) {
                width = std::max<int>(width, TextWidth(text, m_font, -1));
            }
        }
        height = TextHeight("A", m_font);
    }
    m_tabWidth = tabCoordinate(width + 12);
    m_tabHeight = tabCoordinate(height + 6);

    InitClient();
    if (TabsOnTop()) {
        m_client.top = tabCoordinate(m_rect.top + m_tabHeight + 2 + (ThickFrame() ? 4 : 0));
    } else {
        m_client.bottom = tabCoordinate(m_rect.bottom - m_tabHeight - 3 - (ThickFrame() ? 5 : 0));
    }

    int visible = (m_client.Width() - 4) / m_tabWidth;
    if (visible < m_count) {
        const GkRectangle place(
            tabCoordinate(m_rect.right - 34), tabCoordinate(TabsOnTop() ? m_client.top - 19 : m_client.bottom + 3),
            tabCoordinate(m_rect.right - 2), tabCoordinate(TabsOnTop() ? m_client.top - 3 : m_client.bottom + 19));
        if (m_stepper == nullptr) {
            m_stepper = new GkValueStepper(place, kStepperId, kStepperStyle);
            m_stepper->AddStatus(kNonClient);
            Add(m_stepper, false);
        } else {
            m_stepper->Resize(place);
        }
        visible = (m_client.Width() - kStepperRoom) / m_tabWidth;
    } else {
        DeleteStepper();
    }
    m_visibleCount = static_cast<std::uint8_t>(std::clamp(visible, 0, 255));
}

void GkTabWindow::DeleteStepper()
{
    if (m_stepper == nullptr) {
        return;
    }
    GkValueStepper* stepper = m_stepper;
    m_stepper = nullptr;
    Remove(stepper, false);
    TabDelete(stepper);
}

void GkTabWindow::ShowCurrentPage(bool draw)
{
    GkWindow* page = m_current < m_count ? m_pages[m_current] : nullptr;
    if (page == nullptr) {
        return;
    }
    GkRectangle place = m_client;
    place.Deflate(4);
    if (page->RealRect() != place) {
        page->Resize(place);
    }
    Add(page, draw);
    if (HasStatus(kVisible)) {
        if (GkPresentationManager* manager = GetPresentationManager(); manager != nullptr) {
            manager->MoveFocusTo(this);
        }
    }
}

void GkTabWindow::RemoveCurrentPage()
{
    GkWindow* page = m_current < m_count ? m_pages[m_current] : nullptr;
    if (page != nullptr && page->Parent() == this) {
        Remove(page, false);
    }
}

void GkTabWindow::RedrawStrip()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    const GkRectangle strip =
        TabsOnTop()
            ? GkRectangle(m_rect.left, m_rect.top, m_rect.right, tabCoordinate(m_rect.top + m_tabHeight))
            : GkRectangle(m_rect.left, tabCoordinate(m_rect.bottom - m_tabHeight - 2), m_rect.right, m_rect.bottom);
    Invalidate(strip);
    Draw();
}

void GkTabWindow::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    DrawFrame(true);
    const int rowTop = TabsOnTop() ? m_rect.top + 1 : m_rect.bottom - 3 - m_tabHeight + 1;
    const int rowBottom = TabsOnTop() ? m_rect.top + m_tabHeight - 1 : m_rect.bottom - 3;
    const int rowRight = m_rect.right - (m_stepper != nullptr ? kStepperRoom : 2);
    const GkRectangle row(tabCoordinate(m_rect.left + 2), tabCoordinate(rowTop), tabCoordinate(rowRight),
                          tabCoordinate(rowBottom));
    // See NOTE 1.
    const GkRectangle clip = m_clip;
    m_clip &= row;
    for (std::uint8_t index = m_firstVisible; index < m_count; ++index) {
        if (index != m_current) {
            DrawTab(index, row);
        }
    }
    if (m_current >= m_firstVisible) {
        DrawTab(m_current, row);
    }
    m_clip = clip;
    DrawChildren();
    EndDraw();
}

void GkTabWindow::DrawTab(std::uint8_t index, const GkRectangle& row)
{
    const int left = row.left + (index - m_firstVisible) * m_tabWidth;
    if (left > row.right) {
        return;
    }
    const bool current = index == m_current;
    GkRectangle tab(tabCoordinate(left), row.top, tabCoordinate(left + m_tabWidth - 1), row.bottom);
    if (!current) {
        tab.Deflate(2);
    }
    const std::uint32_t fill = m_colours[current ? 1 : 0];
    DrawRectangle(tab, GkDrawColor(fill, fill, GkDrawColor::kFill), 0);
    const auto line = [this, fill](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(tabCoordinate(x1), tabCoordinate(y1), tabCoordinate(x2), tabCoordinate(y2),
                 GkDrawColor(colour, fill, GkDrawColor::kFill), 1);
    };
    const int l = tab.left;
    const int t = tab.top;
    const int r = tab.right;
    const int b = tab.bottom;
    if (TabsOnTop()) {
        line(kTabWhite, l, t + 1, l, b);
        line(kTabWhite, l + 1, t, r - 1, t);
        line(kTabDarkGrey, r - 1, t + 1, r - 1, b);
        line(kTabBlack, r, t + 1, r, b);
    } else {
        line(kTabWhite, l, t, l, b - 1);
        line(kTabDarkGrey, r - 1, t, r - 1, b - 1);
        line(kTabBlack, r, t, r, b - 1);
        line(kTabDarkGrey, l + 1, b - 1, r - 1, b - 1);
        line(kTabBlack, l + 1, b, r - 1, b);
    }
    if (const char* text = TabText(index); text != nullptr) {
        const int x = l + (tab.Width() - TextWidth(text, m_font, -1)) / 2;
        const int y = t + (TabsOnTop() ? 2 : 1);
        DrawTextAtPoint(GkPosition(tabCoordinate(x), tabCoordinate(y)), text,
                        GkDrawColor(m_colours[current ? 3 : 2], fill, 0), m_font, -1);
    }
    GkPresentationManager* manager = GetPresentationManager();
    if (current && manager != nullptr && manager->GetInputFocus() == this) {
        GkRectangle outline = tab;
        outline.Deflate(1);
        DrawRectangle(outline, GkDrawColor(kTabDarkGrey, fill, 0), 1);
    }
}

void GkTabWindow::DrawFrame(bool fill)
{
    const int frame = ThickFrame() ? 5 : 2;
    GkRectangle area = m_rect;
    GkRectangle strip = m_rect;
    if (TabsOnTop()) {
        area.top = tabCoordinate(m_client.top - frame);
        strip.bottom = tabCoordinate(area.top - 1);
    } else {
        area.bottom = tabCoordinate(m_client.bottom + frame);
        strip.top = tabCoordinate(area.bottom + 1);
    }
    DrawRectangle(area, GkDrawColor(kTabLightGrey, m_colours[0], fill ? GkDrawColor::kFill : 0), tabCoordinate(frame));
    DrawRectangle(strip, GkDrawColor(kTabLightGrey, kTabLightGrey, GkDrawColor::kFill), 0);
    const std::uint32_t body = m_colours[0];
    const auto line = [this, body](std::uint32_t colour, int x1, int y1, int x2, int y2) {
        DrawLine(tabCoordinate(x1), tabCoordinate(y1), tabCoordinate(x2), tabCoordinate(y2),
                 GkDrawColor(colour, body, GkDrawColor::kFill), 1);
    };
    const int l = area.left;
    const int t = area.top;
    const int r = area.right;
    const int b = area.bottom;
    line(kTabWhite, l, t, l, b);
    if (TabsOnTop()) {
        line(kTabWhite, l, t, r, t);
        line(kTabDarkGrey, r - 1, t + 1, r - 1, b - 1);
        line(kTabDarkGrey, l + 1, b - 1, r - 1, b - 1);
        line(kTabBlack, r, t, r, b);
        line(kTabBlack, l, b, r, b);
    } else {
        line(kTabWhite, l, b, r, b);
        line(kTabDarkGrey, r - 1, t + 1, r - 1, b - 1);
        line(kTabDarkGrey, l + 1, t + 1, r - 1, t + 1);
        line(kTabBlack, r, t, r, b);
        line(kTabBlack, l, t, r, t);
    }
    if (ThickFrame()) {
        const int cl = m_client.left - 1;
        const int ct = m_client.top - 1;
        const int cr = m_client.right + 1;
        const int cb = m_client.bottom + 1;
        line(kTabDarkGrey, cl, ct, cr, ct);
        line(kTabDarkGrey, cl, ct, cl, cb);
        line(kTabWhite, cl, cb, cr, cb);
        line(kTabWhite, cr, ct, cr, cb);
    }
}

// NOTE 1: the tabs are drawn with the clip cut to the tab row, which ends short of the stepper
// while there is one, so that no tab covers it; the last tab drawn may be cut at the row's end.
