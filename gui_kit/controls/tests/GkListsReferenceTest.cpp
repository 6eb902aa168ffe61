// A headless session as the developer test window uses the kit: a titled dialog holding a
// vertical item list of 30 items that brings its scroll bar when needed and a tab window of four
// text tabs. Scripted pointer and key messages scroll the list by arrow, trough and thumb drag,
// select items, switch tabs, answer a modal message window and close the dialog with its
// standard button. The screen is compared with reference pictures at three moments.
#include "gui_kit/controls/GkCaptionButton.h"
#include "gui_kit/controls/GkMessageBoxWindow.h"
#include "gui_kit/controls/GkScrollThumb.h"
#include "gui_kit/controls/GkTabWindow.h"
#include "gui_kit/controls/GkTextLabel.h"
#include "gui_kit/controls/GkVerticalItemList.h"
#include "gui_kit/controls/GkVerticalScrollBar.h"
#include "gui_kit/controls/tests/GkListsTestKit.h"
#include "gui_kit/core/GkDialog.h"
#include "gui_kit/testsupport/GkReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

const char* const kReferenceTabNames[] = {"Modes", "Parameter", "Embroidery", "Sewing"};

TEST(GkListsReference, ADialogWithAnItemListAndTabsIsScrolledChosenAnsweredAndClosed)
{
    gktest::ListsSession lists;
    lists.PaintAll();

    auto* dialog = new GkDialog(GkRectangle(8, 8, 471, 263), "Developer test", nullptr, GkThing::kFrameRaised);

    auto* list = new GkVerticalItemList(GkRectangle(18, 40, 147, 221), 2, GkThing::kFrameThin);
    list->SetScrollMode(GkWindow::kVerticalBarWhenNeeded);
    for (int index = 0; index < 30; ++index) {
        const std::string name = "Parameter " + std::to_string(index + 1);
        list->AddToEnd(new GkTextLabel(GkRectangle(0, 0, 99, 19), name.c_str(), static_cast<std::uint16_t>(index + 1),
                                       GkTextLabel::kEnabled | GkTextLabel::kOwnText | GkTextLabel::kAlignLeft |
                                           GkThing::kFrameNone),
                       false);
    }
    dialog->Add(list, false);

    auto* tabs = new GkTabWindow(GkRectangle(156, 40, 461, 221), GkTabWindow::kTextTabs | GkTabWindow::kTabsOnTop, 4);
    tabs->SetId(3);
    for (std::uint8_t index = 0; index < 4; ++index) {
        tabs->SetTabText(index, kReferenceTabNames[index]);
        auto* page = new GkWindow(GkRectangle(0, 0, 20, 20), GkThing::kFrameThin);
        const std::string caption = std::string("The page of ") + kReferenceTabNames[index];
        page->Add(new GkTextLabel(GkRectangle(6, 6, 185, 29), caption.c_str(), 0,
                                  GkTextLabel::kOwnText | GkThing::kFrameRecessed),
                  false);
        tabs->SetPage(index, page);
    }
    dialog->Add(tabs, false);
    dialog->Add(new GkCaptionButton(GkRectangle(381, 229, 461, 253), "Close", 1002, GkPushButton::kEnabled), false);

    lists.session.Manager().Add(dialog, true);
    lists.Run();
    auto* bar = dynamic_cast<GkVerticalScrollBar*>(list->VerticalBar());
    ASSERT_NE(bar, nullptr) << "30 items of 21 rows do not fit";
    const GkRectangle& client = list->ClientRect();
    GkThing* first = list->FirstChild() == bar ? bar->NextSibling() : list->FirstChild();
    ASSERT_EQ(first->Id(), 1);
    ASSERT_EQ(first->RealRect().top, client.top);

    // Two steps of the down arrow, a page by the trough below the thumb, a drag of the thumb up.
    const GkRectangle down = bar->Find(GkScrollBar::kMoreButton, false)->RealRect();
    lists.Click(down.left + 8, down.top + 8);
    lists.Click(down.left + 8, down.top + 8);
    const int afterArrows = client.top - first->RealRect().top;
    EXPECT_EQ(afterArrows, 2 * (client.Height() / 10));
    const GkRectangle thumb = bar->Thumb()->RealRect();
    lists.Click(thumb.left + 8, thumb.bottom + 6);
    const int afterTrough = client.top - first->RealRect().top;
    EXPECT_GT(afterTrough, afterArrows);
    const GkRectangle paged = bar->Thumb()->RealRect();
    lists.Pointer(GkMessage::kPointerDown, paged.left + 8, paged.top + 4);
    lists.Pointer(GkMessage::kPointerMove, paged.left + 8, paged.top - 6);
    lists.Pointer(GkMessage::kPointerUp, paged.left + 8, paged.top - 6);
    const int afterDrag = client.top - first->RealRect().top;
    EXPECT_LT(afterDrag, afterTrough);
    EXPECT_GT(afterDrag, 0);

    // An item picked by the pointer, then two steps down by keys.
    GkThing* picked = lists.session.Manager().FindThingAt(
        list, GkPosition(static_cast<std::int16_t>(client.left + 10), static_cast<std::int16_t>(client.top + 50)));
    ASSERT_NE(picked, nullptr);
    lists.Click(client.left + 10, client.top + 50);
    EXPECT_EQ(list->GetSelected(), picked);
    const std::int16_t pickedIndex = list->SelectedIndex();
    lists.Key(GkMessage::kKeyArrowDown);
    lists.Key(GkMessage::kKeyArrowDown);
    EXPECT_EQ(list->SelectedIndex(), pickedIndex + 2);
    EXPECT_EQ(lists.Focus(), list->GetSelected());
    EXPECT_TRUE(gktest::MatchesReference(lists.session.Shown(), "gui_kit/controls/tests/reference/lists_scrolled.png"));

    // The third tab by the pointer, the fourth by the right key.
    const int tabY = tabs->RealRect().top + 6;
    lists.Click(tabs->RealRect().left + 2 * tabs->TabWidth() + tabs->TabWidth() / 2, tabY);
    EXPECT_EQ(tabs->CurrentTab(), 2);
    lists.Key(GkMessage::kKeyArrowRight);
    EXPECT_EQ(tabs->CurrentTab(), 3);
    EXPECT_EQ(tabs->Page(3)->Parent(), tabs);
    EXPECT_EQ(tabs->Page(2)->Parent(), nullptr);
    EXPECT_TRUE(gktest::MatchesReference(lists.session.Shown(), "gui_kit/controls/tests/reference/lists_tabs.png"));

    // A message window with OK and Cancel, run modally, ends with the button pressed.
    auto* box = new GkMessageBoxWindow("Question", "Keep the changed parameters?",
                                       GkMessageBoxWindow::kOk | GkMessageBoxWindow::kCancel, nullptr, nullptr);
    lists.session.Manager().Add(box, true);
    lists.Run();
    EXPECT_TRUE(gktest::MatchesReference(lists.session.Shown(), "gui_kit/controls/tests/reference/lists_message.png"));
    GkThing* cancel = box->Find(GkMessageBoxWindow::kCancelId, true);
    ASSERT_NE(cancel, nullptr);
    const GkPosition middle = box->CenterOf(cancel);
    for (const std::uint16_t type : {GkMessage::kPointerDown, GkMessage::kPointerUp}) {
        GkMessage pointer(type);
        pointer.x = middle.x;
        pointer.y = middle.y;
        lists.session.Queue().Push(pointer);
    }
    EXPECT_EQ(box->Execute(), GkMessageBoxWindow::kCancelId);
    lists.Run();
    EXPECT_EQ(lists.session.Manager().FirstChild(), dialog);

    // The dialog's standard button closes it.
    const GkPosition close = dialog->CenterOf(dialog->Find(1002, false));
    lists.Click(close.x, close.y);
    EXPECT_EQ(lists.session.Manager().FirstChild(), lists.host);
    EXPECT_EQ(lists.host->NextSibling(), nullptr);
}

} // namespace
