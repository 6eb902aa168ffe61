/*
 * Turns a class name into a new widget by searching a constant table and calling the matching
 * row's create function. The by-name maker uses the same lookup that is offered for table checks,
 * so both accept the same names.
 */
#include "ui/UIF/widgets/UIFCreateWidget.h"

#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFBarGraph.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/widgets/CUIFValueButton.h"
#include "ui/UIF/UIFTrace.h"

#include <cstdio>
#include <cstring>

namespace UIF {

namespace {

struct CreateWidgetRow {
    const char* kind;
    WidgetFactory create;
};

// One row per widget class, added by the class: its name as the screens write it and its
// create function. The last row (null kind) ends the table.
constexpr CreateWidgetRow kCreateWidgetRows[] = {
    {"CUIFPanel", &CUIFPanel::create},
    {"CUIFActionButton", &CUIFActionButton::create},
    {"CUIFValueButton", &CUIFValueButton::create},
    {"CUIFHTMLPanel", &CUIFHTMLPanel::create},
    {"CUIFBarGraph", &CUIFBarGraph::create},
    {"CUIFCardDeck", &CUIFCardDeck::create},
    {"CUIFList", &CUIFList::create},
    {nullptr, nullptr},
};

} // namespace

WidgetFactory findWidgetFactory(const char* kind)
{
    // strcmp must not be given null, so a null kind is answered before the search.
    if (kind == nullptr) {
        return nullptr;
    }
    // The null kind stops the search, so a row placed after it would never be found.
    for (const CreateWidgetRow* row = kCreateWidgetRows; row->kind != nullptr; ++row) {
        // The match is exact, including case: "cuifpanel" finds nothing.
        if (std::strcmp(row->kind, kind) == 0) {
            return row->create;
        }
    }
    return nullptr;
}

CUIFWidget* createWidget(const char* kind, std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                         CUIFPresentationModel* model)
{
    WidgetFactory create = findWidgetFactory(kind);
    if (create == nullptr) {
        char text[120];
        // The precision keeps the closing quote in a long name's trace: 35 characters before it,
        // 80 of the name, the quote and the terminator make 117 of 120 bytes.
        std::snprintf(text, sizeof text, "createWidget: unknown widget kind \"%.80s\"", kind == nullptr ? "" : kind);
        g_trace.line(TCSI::kTraceError, text);
        return nullptr;
    }
    // A null from the create function is passed on without a trace here.
    return create(x, y, width, height, model);
}

} // namespace UIF
