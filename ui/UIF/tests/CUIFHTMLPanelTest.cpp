// The help panel on a headless kit: page layout (paragraphs, breaks, adjacent items, tables),
// fonts and colours, backgrounds, bullets, link underlines, placeholders with live values, maps
// and pictures under the pointer; then the panel itself: history and its buttons, page names,
// links followed or not (drags, pictures, scripts), hiding, drag scrolling, help pages of panels.
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/widgets/CUIFHTMLItem.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/widgets/CUIFPanel.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/widgets/UIFCreateWidget.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"
#include "ui/UIF/tests/UbButtonsTestKit.h"
#include "ui/UUIWin32/tests/UuiWinTestSupport.h"

#include "framework/testsupport/TraceCapture.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkFont.h"
#include "gui_kit/screen/GkScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace hptest {

using UIF::CUIFColor;
using UIF::CUIFHTMLItem;
using UIF::CUIFHTMLPanel;

std::uint32_t hpRgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    CUIFColor colour;
    return colour.setRgb(r, g, b).getValue();
}

// The first text item of the tree in document order, or null.
CUIFHTMLPanel::CItemText* hpFirstText(CUIFHTMLItem* item)
{
    if (auto* text = dynamic_cast<CUIFHTMLPanel::CItemText*>(item)) {
        return text;
    }
    for (CUIFHTMLItem* child : item->getChildren()) {
        if (auto* text = hpFirstText(child)) {
            return text;
        }
    }
    return nullptr;
}

class HtmlSession : public ubtest::WidgetSession {
protected:
    void TearDown() override
    {
        UIF::CUIFLoadableBitmapProvider::unloadAll();
        UIF::CUIFWidget::flushDeferredRedraw();
        ubtest::WidgetSession::TearDown();
    }

    // A parsed page laid out in the width and resolved, as the panel does it.
    std::unique_ptr<CUIFHTMLItem> laidOut(const std::string& page, int width = 400)
    {
        auto root = hpParse(page);
        EXPECT_NE(root, nullptr) << page;
        if (root != nullptr) {
            root->layout(GkPosition(), width);
            root->resolve();
        }
        return root;
    }

    // A help panel at (x, y) on the screen showing the page, drawn.
    CUIFHTMLPanel* showPage(const std::string& text, std::int16_t x = 20, std::int16_t y = 20,
                            std::uint16_t width = 300, std::uint16_t height = 200)
    {
        pages.page("shown.htm", text);
        auto* panel = new CUIFHTMLPanel(x, y, width, height, nullptr, 0, 0);
        panel->loadPage("shown", true);
        return place(panel);
    }

    // A pointer move while pressed, as the platform adapter sends it.
    void drag(std::int16_t x, std::int16_t y, std::int16_t dx, std::int16_t dy)
    {
        GkMessage message(GkMessage::kPointerMove);
        message.data = 1;
        message.x = x;
        message.y = y;
        message.dx = dx;
        message.dy = dy;
        kit->Queue().Push(message);
        run();
    }

    void tap(std::int16_t x, std::int16_t y)
    {
        pointer(GkMessage::kPointerDown, x, y);
        pointer(GkMessage::kPointerUp, x, y);
    }

    int lineHeight() const { return GkBuiltInFont16()->height; }

    // The screen x where the page of a panel placed by showPage at its default x begins.
    static constexpr int kLeft = 20 + CUIFHTMLPanel::kPageMargin;

    HpFonts fonts;
    HpPages pages;
};

using HtmlLayout = HtmlSession;
using HtmlPanel = HtmlSession;

TEST_F(HtmlLayout, BlocksStartBelowWhatCameBeforeAndOtherItemsFollowWithoutGap)
{
    const int lh = lineHeight();
    {
        const auto root = laidOut("<body><p>a</p><p>b</p></body>");
        CUIFHTMLItem* first = root->getChildren()[0];
        CUIFHTMLItem* second = root->getChildren()[1];
        EXPECT_EQ(root->getChildren()[0]->getChildren()[0]->getPosition(), GkPosition(0, 0));
        EXPECT_EQ(first->getPosition(), GkPosition(0, 10));
        EXPECT_EQ(first->getHeight(), lh + 10);
        EXPECT_EQ(second->getPosition(), GkPosition(0, static_cast<std::int16_t>(10 + lh + 10 + 10)));
        EXPECT_EQ(root->getHeight(), 10 + lh + 10 + 10 + lh + 10);
    }
    {
        const auto root = laidOut("<body>text<br>more</body>");
        EXPECT_EQ(hpDump(root.get()), "<body>(\"text\",br,\"more\")");
        EXPECT_EQ(root->getChildren()[2]->getPosition(), GkPosition(0, static_cast<std::int16_t>(lh)));
        const auto first = laidOut("<body><br>x</body>");
        EXPECT_EQ(first->getChildren()[1]->getPosition(), GkPosition(0, 0));
    }
    {
        // The blank between the two items is the space between their words: " y" starts where
        // the bold "x" ends.
        const auto root = laidOut("<body><b>x</b> y</body>");
        CUIFHTMLItem* bold = root->getChildren()[0];
        CUIFHTMLItem* after = root->getChildren()[1];
        EXPECT_EQ(hpDump(after), "\" y\"");
        EXPECT_GT(bold->getWidth(), 0);
        EXPECT_EQ(after->getPosition(), GkPosition(static_cast<std::int16_t>(bold->getWidth()), 0));
    }
    {
        // An empty paragraph adds 20 pixels; a list item without content continues after its
        // bullet.
        const auto root = laidOut("<body><p></p>x</body>");
        EXPECT_EQ(root->getChildren()[1]->getPosition(), GkPosition(0, 20));
        const auto list = laidOut("<body><li></li>x</body>");
        auto* item = dynamic_cast<CUIFHTMLPanel::CItemLI*>(list->getChildren()[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(list->getChildren()[1]->getPosition(),
                  GkPosition(static_cast<std::int16_t>(item->getBulletWidth()), 0));
    }
}

// Running text: a run that follows another on a line continues that line, wraps onto lines that
// begin at the block's left edge, and the next run continues where its last line ends.
TEST_F(HtmlLayout, RunsFollowEachOtherOnTheLineAndWrapToTheBlocksLeftEdge)
{
    const int lh = lineHeight();
    const auto width = [](const char* text) { return GkThing::GetScreen()->TextWidth(text, GkBuiltInFont16(), -1); };
    const int lead = width("Read the page ");
    const int limit = lead + width("about the way");
    const auto root = laidOut("<body><p>Read the page <a href=x>about the way the machine sews</a>.</p></body>", limit);
    CUIFHTMLItem* paragraph = root->getChildren()[0];
    ASSERT_EQ(hpDump(paragraph), "p(\"Read the page \",a{ href=x}(\"about the way the machine sews\"),\".\")");
    CUIFHTMLItem* link = paragraph->getChildren()[1];
    auto* linkText = dynamic_cast<CUIFHTMLPanel::CItemText*>(link->getChildren()[0]);
    ASSERT_NE(linkText, nullptr);
    // The link starts on the sentence's line and goes on below at the paragraph's left edge.
    EXPECT_EQ(linkText->getLines(), (std::vector<std::string>{"about the way", "the machine sews"}));
    EXPECT_EQ(link->getPosition(), GkPosition(0, 0));
    EXPECT_EQ(linkText->getPosition(), GkPosition(0, 0));
    EXPECT_EQ(linkText->getLineLeft(0), lead);
    EXPECT_EQ(linkText->getLineLeft(1), 0);
    EXPECT_EQ(linkText->getLineWidth(1), width("the machine sews"));
    EXPECT_EQ(linkText->getHeight(), 2 * lh);
    // The full stop stands right after the link's last word, on its line.
    CUIFHTMLItem* stop = paragraph->getChildren()[2];
    EXPECT_EQ(stop->getPosition(),
              GkPosition(static_cast<std::int16_t>(width("the machine sews")), static_cast<std::int16_t>(lh)));
    EXPECT_EQ(paragraph->getHeight(), 2 * lh + 10);

    // Touches find the line pieces: the link's second line, the sentence left of the link's
    // first line; nothing right of the short lines, where the link's box also reaches.
    const auto hit = [&](int x, int y) {
        return root->hitTest(GkPosition(static_cast<std::int16_t>(x), static_cast<std::int16_t>(10 + y)));
    };
    EXPECT_EQ(hit(2, lh + 2), linkText);
    EXPECT_EQ(hit(lead + 2, 2), linkText);
    EXPECT_EQ(hit(2, 2), paragraph->getChildren()[0]);
    EXPECT_EQ(hit(width("the machine sews") + 2, lh + 2), stop);
    EXPECT_EQ(hit(width("the machine sews.") + 4, lh + 2), paragraph);

    // A run of which not even the first word fits on the rest of the line starts the next one;
    // a run that fits whole stays a box on the line.
    const int narrow = width("aaaa bbbb");
    const auto pushed = laidOut("<body>aaaa bbbb<b>cccccc dd</b>e</body>", narrow);
    CUIFHTMLItem* boldText = pushed->getChildren()[1]->getChildren()[0];
    EXPECT_EQ(boldText->getPosition(), GkPosition(0, static_cast<std::int16_t>(lh)));
    EXPECT_EQ(pushed->getChildren()[2]->getPosition().y, lh);
    EXPECT_EQ(pushed->getHeight(), 2 * lh);
}

// A command in code after running text: where the rest of the line holds only part of it, it
// starts the next line whole instead of breaking at its hyphen; the same words as running text
// break there, a natural hyphenated word breaks as ever, and code wider than a whole line breaks
// at its spaces, keeping each word.
TEST_F(HtmlLayout, CodeStartsTheNextLineWholeWhereRunningTextBreaksAtItsHyphen)
{
    const int lh = lineHeight();
    const auto width = [](const char* text) { return GkThing::GetScreen()->TextWidth(text, GkBuiltInFont16(), -1); };
    const int limit = width("Start it with make run-");
    struct Case {
        const char* page;
        // The lines of the paragraph's second run (the code, or the text after the lead).
        std::vector<std::string> lines;
        int top;
    };
    const std::vector<Case> cases = {
        {"<body><p>Start it with <code>make run-embroidery</code>.</p></body>", {"make run-embroidery"}, lh},
        {"<body><p>Start it with <b>make run-embroidery</b>.</p></body>", {"make run-", "embroidery"}, 0},
        {"<body><p>Start it with <b>Garn-Spannung</b>.</p></body>", {"Garn-", "Spannung"}, 0},
        {"<body><p>Start it with <code>make run-embroidery make run-embroidery</code>.</p></body>",
         {"make", "run-embroidery make", "run-embroidery"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const auto root = laidOut(c.page, limit);
        CUIFHTMLItem* paragraph = root->getChildren()[0];
        ASSERT_EQ(paragraph->getChildren().size(), 3U);
        auto* text = dynamic_cast<CUIFHTMLPanel::CItemText*>(paragraph->getChildren()[1]->getChildren()[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getLines(), c.lines);
        EXPECT_EQ(text->getPosition().y, c.top);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_LE(text->getLineLeft(i) + text->getLineWidth(i), limit) << i;
        }
    }
}

// The blank after an inline element, before a text or another inline element, is a word space
// wherever the line runs on, and is dropped where it would begin a line; blocks keep no blank.
TEST_F(HtmlLayout, ABlankAfterAnInlineElementIsTheSpaceBeforeTheNextWord)
{
    const auto width = [](const char* text) { return GkThing::GetScreen()->TextWidth(text, GkBuiltInFont16(), -1); };
    struct Case {
        const char* page;
        const char* dump;
    };
    const std::vector<Case> cases = {
        {"<body><p>Read <a href=x>the page</a> und more</p></body>",
         "p(\"Read \",a{ href=x}(\"the page\"),\" und more\")"},
        {"<body><p>Read <b>the page</b>\nund more</p></body>", "p(\"Read \",b(\"the page\"),\" und more\")"},
        {"<body><p>Read <code>make run</code> und more</p></body>", "p(\"Read \",<code>(\"make run\"),\" und more\")"},
        {"<body><p>Read <i>the page</i> und more</p></body>", "p(\"Read \",<i>(\"the page\"),\" und more\")"},
        {"<body><p><b>bold</b> <a href=x>link</a></p></body>", "p(b(\"bold\"),\" \",a{ href=x}(\"link\"))"},
        {"<body><p><code>one</code>\n<b>two</b></p></body>", "p(<code>(\"one\"),\" \",b(\"two\"))"},
        {"<body><p>a</p> <p>b</p></body>", "<body>(p(\"a\"),p(\"b\"))"},
        {"<body><b>x</b> <br>y</body>", "<body>(b(\"x\"),br,\"y\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const auto root = laidOut(c.page);
        const bool wholePage = std::string(c.dump).starts_with("<body>");
        EXPECT_EQ(hpDump(wholePage ? root.get() : root->getChildren()[0]), c.dump);
    }
    // The text after the link continues its line one space on from the link's end.
    const auto root = laidOut("<body><p>Read <a href=x>the page</a> und more</p></body>");
    CUIFHTMLItem* paragraph = root->getChildren()[0];
    auto* after = dynamic_cast<CUIFHTMLPanel::CItemText*>(paragraph->getChildren()[2]);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getLines(), std::vector<std::string>{" und more"});
    EXPECT_EQ(after->getPosition().x, width("Read the page"));
    // Where the element ends its line, the next line starts with the word, not the space.
    const auto narrow = laidOut("<body><p>Read <a href=x>the page</a> und more</p></body>", width("Read the page"));
    auto* wrapped = dynamic_cast<CUIFHTMLPanel::CItemText*>(narrow->getChildren()[0]->getChildren()[2]);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->getLines(), (std::vector<std::string>{"und more"}));
    EXPECT_EQ(wrapped->getLineLeft(0), 0);
}

// A hyphenated word broken at its hyphen keeps the hyphen at the end of the line, in every
// inline element as in the paragraph's own text.
TEST_F(HtmlLayout, AWordBrokenAtItsHyphenKeepsTheHyphenAtTheLineEnd)
{
    const auto width = [](const char* text) { return GkThing::GetScreen()->TextWidth(text, GkBuiltInFont16(), -1); };
    const int limit = width("Press the Start-Stopp");
    for (const char* tag : {"", "a href=x", "b", "i", "font color=red"}) {
        const std::string name = std::string(tag).substr(0, std::string(tag).find(' '));
        const std::string page =
            *tag == '\0' ? "<body><p>Press the Start-Stopp-Taste.</p></body>"
                         : std::string("<body><p>Press the <") + tag + ">Start-Stopp-Taste</" + name + ">.</p></body>";
        SCOPED_TRACE(page);
        const auto root = laidOut(page, limit);
        std::vector<std::string> lines;
        std::vector<CUIFHTMLItem*> items = {root.get()};
        while (!items.empty()) {
            CUIFHTMLItem* item = items.front();
            items.erase(items.begin());
            if (auto* text = dynamic_cast<CUIFHTMLPanel::CItemText*>(item)) {
                lines.insert(lines.end(), text->getLines().begin(), text->getLines().end());
            }
            items.insert(items.begin(), item->getChildren().begin(), item->getChildren().end());
        }
        std::string joined;
        for (const std::string& line : lines) {
            joined += line + "|";
        }
        EXPECT_EQ(joined.find("|-"), std::string::npos) << joined;
        EXPECT_NE(joined.find("Start-|Stopp-Taste"), std::string::npos) << joined;
    }
}

TEST_F(HtmlLayout, TextsTakeTheFontAndColourOfTheirElements)
{
    const struct {
        const char* page;
        int font;
        std::uint32_t colour;
    } cases[] = {
        {"<body>x</body>", 3, hpRgb(0, 0, 0)},
        {"<b>x</b>", 4, hpRgb(0, 0, 0)},
        {"<font size=6>x</font>", 6, 0},
        {"<font size=4>x</font>", 5, 0},
        {"<font size=0>x</font>", 1, 0},
        {"<font size=9>x</font>", 3, 0},
        {"<b><font size=2>x</font></b>", 1, 0},
        {"<font size=2><b>x</b></font>", 4, 0},
        {"<b><font>x</font></b>", 3, 0},
        {"<font color=purple>x</font>", 3, hpRgb(0, 0, 0)},
        {"<font color=silver>x</font>", 3, hpRgb(192, 192, 192)},
        {"<a href=p2>go</a>", 3, hpRgb(0, 0, 255)},
        {"<a href=p2><b>go</b></a>", 4, hpRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const auto root = laidOut(c.page);
        CUIFHTMLPanel::CItemText* text = hpFirstText(root.get());
        ASSERT_NE(text, nullptr);
        CUIFColor colour;
        EXPECT_EQ(fonts.indexOf(text->getFont(colour, false)), c.font);
        EXPECT_EQ(colour.getValue(), c.colour);
    }
}

TEST_F(HtmlLayout, TablesTakeTheNarrowerOfTheirWidthAndTheirShareOfTheBody)
{
    const struct {
        const char* body;
        const char* table;
        int limit;
    } cases[] = {
        {"400", "50%", 50},
        {"50", "80%", 40},
        {"400", "80%", 80},
        {"400", "60", 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " " + c.table);
        const auto root = laidOut(std::string("<body width=") + c.body + "><table width=" + c.table +
                                  "><tr><td>aaa bbb ccc ddd eee fff ggg</td></tr></table></body>");
        CUIFHTMLPanel::CItemText* text = hpFirstText(root.get());
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->getWidth(), c.limit);
        EXPECT_GT(text->getWidth(), c.limit / 2);
        EXPECT_GT(text->getLines().size(), 1U);
    }
}

TEST_F(HtmlLayout, WhicheverOfAnImageAndItsMapComesFirstTakesTheTouches)
{
    pages.add("language::pic", "gif", gktest::writeGif(uiftest::bpGif(20, 20, {uiftest::bpGifFrame(20, 20, 2)})));
    const std::string area = "<area shape=rect coords=0,0,10,10 href=x>";
    {
        const auto root = laidOut("<body><img src=pic usemap=#m><map name=m>" + area + "</map></body>");
        ASSERT_EQ(root->getWidth(), 20);
        EXPECT_EQ(root->hitTest(GkPosition(5, 5)), root->getChildren()[0]);
        EXPECT_EQ(root->hitTest(GkPosition(25, 5)), nullptr);
    }
    {
        const auto root = laidOut("<body><map name=m>" + area + "</map><img src=pic usemap=#m></body>");
        CUIFHTMLItem* map = root->getChildren()[0];
        EXPECT_EQ(root->hitTest(GkPosition(5, 5)), map->getChildren()[0]);
        EXPECT_EQ(root->hitTest(GkPosition(15, 15)), map);
    }
}

TEST_F(HtmlLayout, BackgroundsBulletsAndLinkUnderlinesAreDrawn)
{
    const int lh = lineHeight();
    const struct {
        const char* page;
        std::uint32_t corner; // the bottom-right pixel of the body's box
    } backgrounds[] = {
        {"<body bgcolor=orange>xx</body>", 0x00FFFFFF},
        {"<body bgcolor=red>xx</body>", 0x00FF0000},
        {"<body>xx</body>", ubtest::SignalParent::kColour},
    };
    for (const auto& c : backgrounds) {
        SCOPED_TRACE(c.page);
        CUIFHTMLPanel* panel = showPage(c.page);
        CUIFHTMLItem* root = panel->getRoot();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(pixel(kLeft + root->getWidth() - 1, 20 + root->getHeight() - 1), c.corner);
        parent->Remove(panel, false);
        delete panel;
    }

    // A square bullet of b/6 + 1 pixels at (b/2, b/6), b the width of "ooooo".
    CUIFHTMLPanel* list = showPage("<ul><li type=square>x</ul>");
    auto* item = dynamic_cast<CUIFHTMLPanel::CItemLI*>(list->getRoot()->getChildren()[0]);
    ASSERT_NE(item, nullptr);
    const int b = item->getBulletWidth();
    ASSERT_GT(b, 12);
    const int left = kLeft + b / 2;
    const int top = 20 + b / 6;
    EXPECT_EQ(pixel(left, top), 0U);
    EXPECT_EQ(pixel(left + b / 6, top + b / 6), 0U);
    EXPECT_EQ(pixel(left - 1, top), ubtest::SignalParent::kColour);
    EXPECT_EQ(pixel(left + b / 6 + 1, top + b / 6), ubtest::SignalParent::kColour);
    parent->Remove(list, false);
    delete list;

    // A link's text is underlined 2 pixels above the next line's top, out to its width; a bold
    // text inside the link is not.
    CUIFHTMLPanel* link = showPage("<a href=p2>go</a>");
    const int width = hpFirstText(link->getRoot())->getWidth();
    EXPECT_EQ(pixel(kLeft + width, 20 + lh - 2), hpRgb(0, 0, 255));
    parent->Remove(link, false);
    delete link;
    CUIFHTMLPanel* bold = showPage("<a href=p2><b>go</b></a>");
    EXPECT_EQ(pixel(kLeft + hpFirstText(bold->getRoot())->getWidth(), 20 + lh - 2), ubtest::SignalParent::kColour);
}

TEST_F(HtmlLayout, PlaceholdersShowTheirParametersTextAndRedrawWhenItChanges)
{
    HpParameter* speed = pages.parameter("SPEED", "750");
    const auto root = hpParse("<p>Speed: $$SPEED$$ rpm</p>");
    auto* text = hpFirstText(root.get());
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"Speed: $$SPEED$$ rpm", "Speed: 750 rpm"},
        {"Speed: $$OTHER$$ rpm", "Speed: $OTHER$ rpm"},
        {"$$SPEED$$$$SPEED$$", "750750"},
        {"$$$$ and $", "$ and $"},
        {"cost $5", "cost $5"},
        {"$$SPEED$", "$SPEED$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(text->expandPlaceholders(c.line), c.shown);
    }
    // Each name is asked of the factory until it is known; a known one is kept.
    const int lookups = pages.parameterLookups;
    EXPECT_EQ(text->expandPlaceholders("$$SPEED$$"), "750");
    EXPECT_EQ(pages.parameterLookups, lookups);

    // Drawn in a panel, a new value is drawn at the next redraw.
    CUIFHTMLPanel* panel = showPage("<body>Speed: $$SPEED$$ rpm</body>");
    EXPECT_EQ(speed->getCount(), 3);
    const gktest::Picture before = kit->Shown();
    speed->setText("1200");
    EXPECT_TRUE(UIF::CUIFWidget::isDeferredRedrawPending());
    UIF::CUIFWidget::flushDeferredRedraw();
    EXPECT_NE(kit->Shown().pixels, before.pixels);
    parent->Remove(panel, false);
    delete panel;
    // The panel's text item let go of the model with the page.
    EXPECT_EQ(speed->getCount(), 2);
}

// ---- The panel

struct HpHistoryButtons {
    UIF::CUIFDefaultPresentationModel* nextModel = new UIF::CUIFDefaultPresentationModel;
    UIF::CUIFDefaultPresentationModel* previousModel = new UIF::CUIFDefaultPresentationModel;
    UIF::CUIFPanel* next = new UIF::CUIFPanel(0, 0, 10, 10, nextModel, 0, 0);
    UIF::CUIFPanel* previous = new UIF::CUIFPanel(20, 0, 10, 10, previousModel, 0, 0);
    ~HpHistoryButtons()
    {
        delete next;
        delete previous;
    }
    // "-" invisible, "d" visible and disabled, "e" visible and enabled: next, then previous.
    std::string state() const
    {
        auto one = [](UIF::CUIFPresentationModel* model) {
            return std::string(!model->isVisible() ? "-" : model->isEnabled() ? "e" : "d");
        };
        return one(nextModel) + one(previousModel);
    }
};

TEST_F(HtmlPanel, TheHistoryAndItsButtonsFollowLoadsAndMoves)
{
    for (const char* name : {"p2.htm", "p3.htm", "p4.htm"}) {
        pages.page(name, std::string("<body>") + name + "</body>");
    }
    auto* panel = place(new CUIFHTMLPanel(20, 20, 200, 100, nullptr, 0, 0));
    HpHistoryButtons buttons;
    panel->setHistoryNextButton(buttons.next);
    panel->setHistoryPreviousButton(buttons.previous);
    EXPECT_EQ(buttons.state(), "--");

    panel->loadPage("p2", true);
    EXPECT_EQ(buttons.state(), "--");
    panel->loadPage("p3", true);
    EXPECT_EQ(buttons.state(), "de");
    panel->back();
    EXPECT_EQ(panel->getHistory(), (std::vector<std::string>{"p2.htm", "p3.htm"}));
    EXPECT_EQ(panel->getHistoryIndex(), 0);
    EXPECT_EQ(panel->getCurrentPage(), "p2.htm");
    EXPECT_EQ(hpDump(panel->getRoot()), "<body>(\"p2.htm\")");
    EXPECT_EQ(buttons.state(), "ed");

    // A tap on the next button moves forward through its click action.
    buttons.next->runActions();
    EXPECT_EQ(panel->getCurrentPage(), "p3.htm");
    EXPECT_EQ(buttons.state(), "de");
    buttons.previous->runActions();

    // A new page after a move back drops the later ones.
    panel->loadPage("p4", true);
    EXPECT_EQ(panel->getHistory(), (std::vector<std::string>{"p2.htm", "p4.htm"}));
    EXPECT_EQ(panel->getHistoryIndex(), 1);

    UIF::IUIFActionCB* clear = panel->createClearHistoryAction();
    clear->addRef();
    clear->run(nullptr);
    clear->release();
    EXPECT_TRUE(panel->getHistory().empty());
    EXPECT_EQ(panel->getHistoryIndex(), -1);
    EXPECT_EQ(panel->getCurrentPage(), "p4.htm");
    EXPECT_EQ(buttons.state(), "--");
}

TEST_F(HtmlPanel, PageNamesGetHtmWithoutADotAndLoseTheirFolder)
{
    auto* panel = place(new CUIFHTMLPanel(20, 20, 200, 100, nullptr, 0, 0));
    const struct {
        const char* name;
        const char* page;
    } cases[] = {
        {"w4724", "w4724.htm"},
        {"help/p5.htm", "p5.htm"},
        {"old.pages/p6", "p6"},
        {"htm://w4742.htm", "w4742.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pages.asked.clear();
        panel->loadPage(c.name, true);
        EXPECT_EQ(panel->getCurrentPage(), c.page);
        EXPECT_EQ(pages.asked, std::vector<std::string>{c.page});
    }

    // The shown name itself changes nothing; the name without ".htm" differs and loads again.
    pages.page("w4724.htm", "<body>w</body>");
    panel->clearHistory();
    panel->loadPage("w4724", true);
    pages.asked.clear();
    panel->loadPage("w4724.htm", true);
    EXPECT_TRUE(pages.asked.empty());
    panel->loadPage("w4724", true);
    EXPECT_EQ(pages.asked, std::vector<std::string>{"w4724.htm"});
    EXPECT_EQ(panel->getHistory(), (std::vector<std::string>{"w4724.htm", "w4724.htm"}));
    panel->loadPage("", true);
    EXPECT_EQ(panel->getHistory().size(), 2U);
}

TEST_F(HtmlPanel, AMissingPageIsTracedAndLeavesThePanelEmpty)
{
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);
    auto* panel = place(new CUIFHTMLPanel(20, 20, 200, 100, nullptr, 0, 0));
    panel->loadPage("absent", true);
    EXPECT_EQ(panel->getRoot(), nullptr);
    EXPECT_NE(capture.text().find("Failed to load HTM-Page: absent.htm"), std::string::npos) << capture.text();
}

TEST_F(HtmlPanel, ALinkIsFollowedUnlessThePointerMovedMoreThanFivePixelsUpOrDown)
{
    pages.page("p2.htm", "<body>two</body>");
    const std::string first = "<body><a href=p2>go to two</a></body>";
    for (const int dy : {0, 5, -5, 6, -6}) {
        SCOPED_TRACE(dy);
        CUIFHTMLPanel* panel = showPage(first);
        pointer(GkMessage::kPointerDown, 30, 25);
        drag(30, static_cast<std::int16_t>(25), 3, static_cast<std::int16_t>(dy));
        pointer(GkMessage::kPointerUp, 30, 25);
        EXPECT_EQ(panel->getCurrentPage(), std::abs(dy) > 5 ? "shown.htm" : "p2.htm");
        parent->Remove(panel, false);
        delete panel;
    }

    // A tap beside the link, or on a page without links, follows nothing.
    CUIFHTMLPanel* panel = showPage(first);
    tap(290, 150);
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
    tap(30, 25);
    EXPECT_EQ(panel->getCurrentPage(), "p2.htm");
    EXPECT_EQ(panel->getHistory(), (std::vector<std::string>{"shown.htm", "p2.htm"}));
    EXPECT_EQ(hpDump(panel->getRoot()), "<body>(\"two\")");
}

TEST_F(HtmlPanel, AWrappedLinkIsUnderlinedAndTouchedOnEachOfItsLines)
{
    pages.page("p2.htm", "<body>two</body>");
    const int lh = lineHeight();
    const auto width = [](const char* text) { return GkThing::GetScreen()->TextWidth(text, GkBuiltInFont16(), -1); };
    const int lead = width("See ");
    // The page's width: the panel less its margins.
    const int panelWidth = lead + width("how the") + 2 * CUIFHTMLPanel::kPageMargin;
    const std::string page = "<body>See <a href=p2>how the machine works</a></body>";
    CUIFHTMLPanel* panel = showPage(page, 20, 20, static_cast<std::uint16_t>(panelWidth), 100);
    auto* text = hpFirstText(panel->getRoot()->getChildren()[1]);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->getLines(), (std::vector<std::string>{"how the", "machine", "works"}));
    const std::uint32_t blue = hpRgb(0, 0, 255);
    // Each line's underline is as long as that line.
    EXPECT_EQ(pixel(kLeft + lead + 1, 20 + lh - 2), blue);
    EXPECT_EQ(pixel(kLeft + width("machine"), 20 + 2 * lh - 2), blue);
    EXPECT_NE(pixel(kLeft + width("machine") + 3, 20 + 2 * lh - 2), blue);
    EXPECT_NE(pixel(kLeft + width("works") + 3, 20 + 3 * lh - 2), blue);
    // Nothing is drawn left of the margin.
    EXPECT_EQ(pixel(20 + CUIFHTMLPanel::kPageMargin - 1, 20 + lh - 2), ubtest::SignalParent::kColour);

    // Beside the last line is no link; on it is.
    tap(static_cast<std::int16_t>(kLeft + width("works") + 4), static_cast<std::int16_t>(20 + 2 * lh + 3));
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
    tap(static_cast<std::int16_t>(kLeft + 2), static_cast<std::int16_t>(20 + 2 * lh + 3));
    EXPECT_EQ(panel->getCurrentPage(), "p2.htm");
}

TEST_F(HtmlPanel, APictureInsideALinkTakesTheTap)
{
    const gktest::GifFile animation =
        uiftest::bpGif(20, 20, {uiftest::bpGifFrame(20, 20, 2), uiftest::bpGifFrame(20, 20, 1)});
    pages.add("language::pic", "gif", gktest::writeGif(animation));
    pages.page("p2.htm", "<body>two</body>");
    CUIFHTMLPanel* panel = showPage("<body><a href=p2><img src=pic.gif>next</a></body>");
    auto* image = dynamic_cast<CUIFHTMLPanel::CItemImg*>(panel->getRoot()->getChildren()[0]->getChildren()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isSubscribed());
    tap(25, 25);
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
    // The text beside it follows the link.
    tap(45, 25);
    EXPECT_EQ(panel->getCurrentPage(), "p2.htm");
}

TEST_F(HtmlPanel, ScriptLinksRunTheirScriptBelowTheMachineRootAndKeepThePage)
{
    uuiwintest::TemporaryRoot root;
    kvdtest::TraceCapture capture(kvdtest::TraceController::console);

    CUIFHTMLPanel* panel = showPage("<body><a href=\"script://V:\\scripts\\demo.scr\">run</a><br>"
                                    "<a href=script://..\\..\\outside.scr>escape</a></body>");
    tap(30, 25);
    EXPECT_EQ(pages.scripts, std::vector<std::string>{"V:\\scripts\\demo.scr"});
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
    EXPECT_EQ(panel->getHistory().size(), 1U);

    tap(30, static_cast<std::int16_t>(25 + lineHeight()));
    EXPECT_EQ(pages.scripts.size(), 1U);
    EXPECT_NE(capture.text().find("..\\..\\outside.scr"), std::string::npos) << capture.text();
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
}

TEST_F(HtmlPanel, HidingReturnsToTheFirstPageAndShowingLoadsTheModelsPage)
{
    pages.page("p2.htm", "<body><a href=p3>three</a></body>");
    pages.page("p3.htm", "<body>three</body>");
    CUIFHTMLPanel* panel = showPage("<body><a href=p2>two</a></body>");
    tap(25, 25);
    tap(25, 25);
    ASSERT_EQ(panel->getCurrentPage(), "p3.htm");
    panel->Message(GkMessage(panel, GkMessage::kHide));
    EXPECT_EQ(panel->getRoot(), nullptr);
    panel->Message(GkMessage(panel, GkMessage::kShow));
    EXPECT_EQ(panel->getCurrentPage(), "shown.htm");
    EXPECT_EQ(panel->getHistory(), std::vector<std::string>{"shown.htm"});
    EXPECT_NE(panel->getRoot(), nullptr);

    // With a model that names a page, every show starts at that page with a fresh history.
    auto* model = new UIF::CUIFSimpleTextPresentationModel("p2", false);
    auto* named = place(new CUIFHTMLPanel(20, 150, 200, 50, model, 0, 0));
    EXPECT_EQ(named->getCurrentPage(), "p2.htm");
    named->loadPage("p3", true);
    named->Message(GkMessage(named, GkMessage::kHide));
    named->Message(GkMessage(named, GkMessage::kShow));
    EXPECT_EQ(named->getCurrentPage(), "p2.htm");
    EXPECT_EQ(named->getHistory(), std::vector<std::string>{"p2.htm"});
}

TEST_F(HtmlPanel, DraggingScrollsATallPageWithinItsRange)
{
    std::string page = "<body>";
    for (int i = 0; i < 20; ++i) {
        page += "<p>line " + std::to_string(i) + "</p>";
    }
    CUIFHTMLPanel* panel = showPage(page + "</body>", 0, 0, 300, 100);
    ASSERT_GT(panel->getHeight(), 272);
    UIF::CUIFValueModel* scroll = panel->getScrollModel();
    EXPECT_EQ(scroll->getValue(), 0.0F);
    const float maximum = scroll->getMaximum();
    EXPECT_EQ(maximum, static_cast<float>(panel->getHeight() - 272));

    pointer(GkMessage::kPointerDown, 100, 200);
    drag(100, 170, 0, -30);
    EXPECT_EQ(scroll->getValue(), 30.0F);
    EXPECT_EQ(panel->RealRect().top, -30);
    drag(100, 140, 0, 10);
    EXPECT_EQ(scroll->getValue(), 20.0F);
    drag(100, 100, 0, -5000);
    EXPECT_EQ(scroll->getValue(), maximum);
    drag(100, 100, 0, 5000);
    EXPECT_EQ(scroll->getValue(), 0.0F);
}

TEST_F(HtmlPanel, APanelShowsAHelpPageInAHelpPanelThatScrollsForIt)
{
    pages.page("w1.htm", "<body>help</body>");
    auto* outer = place(new UIF::CUIFPanel(10, 10, 200, 120, 0, 0));
    outer->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->frameStyle() = 3;
    outer->showHelpPage("w1");
    auto* help = dynamic_cast<CUIFHTMLPanel*>(outer->FirstChild());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(outer->HasStatus(0x8000));
    EXPECT_EQ(help->getCurrentPage(), "w1.htm");
    EXPECT_EQ(help->getWidth(), 194);
    EXPECT_EQ(help->getHeight(), 114);
    EXPECT_EQ(outer->getScrollModel(), help->getScrollModel());

    auto* flat = place(new UIF::CUIFPanel(250, 10, 200, 120, 0, 0));
    flat->getVisualAspect(UIF::CUIFVisualAspect::kNormal)->frameStyle() = 1;
    flat->showHelpPage("w1");
    EXPECT_EQ(static_cast<UIF::CUIFWidget*>(flat->FirstChild())->getWidth(), 200);

    // Screens place help panels by their class name.
    UIF::CUIFWidget* made = UIF::createWidget("CUIFHTMLPanel", 0, 0, 100, 50, nullptr);
    EXPECT_NE(dynamic_cast<CUIFHTMLPanel*>(made), nullptr);
    delete made;
}

} // namespace hptest
