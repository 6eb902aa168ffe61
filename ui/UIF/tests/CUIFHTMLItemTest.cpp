// Help pages as item trees: tag names and their case, line breaks, unclosed and misnested
// elements, names too long or broken by a tab, entities, attribute values, picture names, areas
// and maps; the page's end and the nesting bound that the parser keeps.
#include "ui/UIF/widgets/CUIFHTMLItem.h"
#include "ui/UIF/widgets/CUIFHTMLPanelItems.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/tests/HtmlPanelTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UIF::CUIFHTMLItem;
using UIF::CUIFHTMLPanel;

struct HpTreeCase {
    const char* page;
    const char* tree;
};

TEST(HtmlParser, PagesGiveTheseItemTrees)
{
    const HpTreeCase cases[] = {
        // Known tags are lower case only.
        {"<b>bold</b>", "b(\"bold\")"},
        {"<B>x</B>", "<B>(\"x\")"},
        // Line breaks: a blank after the name still makes "br", a slash makes another element.
        {"<p>a<br>b<br >c<br/>d</p>", "p(\"a\",br,\"b\",br{ },\"c\",<br/>,\"d\")"},
        // Without any closing tag the first list item takes the rest of the list.
        {"<ul><li>one<li>two</ul>", "ul(li(\"one\",li(\"two\")))"},
        // A closing tag beyond the enclosing content leaves the element empty.
        {"<p>a<b>b</p>c</b>", "p(\"a\",b,\"b\")"},
        // Names of 19 characters are elements; 20 and more, or a name ended by a line break,
        // match nothing, and the content ends there.
        {"<body>a<abcdefghijklmnopqrs>b</body>", "<body>(\"a\",<abcdefghijklmnopqrs>,\"b\")"},
        {"<body>a<abcdefghijklmnopqrst>b</body>", "<body>(\"a\")"},
        {"<body>a<p\nalign=left>b</p></body>", "<body>(\"a\")"},
        {"<body>a<p\talign=left>b</p></body>", "<body>(\"a\")"},
        // Declarations: only the first item of the page is its root.
        {"<!DOCTYPE html><html>x</html>", "<!DOCTYPE>{ html}"},
        {"<! note >", "<!>{ note }"},
        // Unclosed html, body, li and ul run to the end; other unclosed elements are empty.
        {"<html><body>text", "<html>(<body>(\"text\"))"},
        {"<body><div>x</body>", "<body>(<div>,\"x\")"},
        // Blanks before an item are dropped; trailing ones and line breaks stay in the text.
        {"<p>\n  one two \n three </p>", "p(\"one two \n three \")"},
        {"  plain text", "\"  plain text\""},
        {"<p><", "p"},
        {"<", ""},
    };
    for (const HpTreeCase& c : cases) {
        SCOPED_TRACE(c.page);
        const auto root = hptest::hpParse(c.page);
        if (*c.tree == '\0') {
            EXPECT_EQ(root, nullptr);
        } else {
            EXPECT_EQ(hptest::hpDump(root.get()), c.tree);
        }
    }
}

TEST(HtmlParser, EntitiesDecodeOnlyTheirFullNames)
{
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"&lt;b&gt;", "<b>"},
        {"&amp x", "&amp x"},
        {"&#169; &#x41;", "&#169; &#x41;"},
        {"x &lt; y & z", "x < y & z"},
        {"&quot;&nbsp;&yuml;&Yuml;", "\"\xA0\xFF\xFF"},
        {"&euro;&trade;&hellip;&mdash;", "\x80\x99\x85-"},
        {"&LT; &Amp;", "&LT; &Amp;"},
        {"&szlig;&", "\xDF&"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto root = hptest::hpParse(std::string("<p>") + c.text + "</p>");
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->getChildren().size(), 1U);
        auto* text = dynamic_cast<CUIFHTMLPanel::CItemText*>(root->getChildren()[0]);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getText(), c.decoded);
    }
}

TEST(HtmlParser, AttributeValuesEndAtABlankOrAQuote)
{
    const struct {
        const char* attributes;
        const char* name;
        const char* value;
    } cases[] = {
        {" href=\"a b.htm\"", "href", "a"},
        {" width = 50%", "width", "50%"},
        {" bgwidth=3 width=5", "width", "3"},
        {" x='y'z", "x", "y"},
        {" x=a\nb", "x", "a\nb"},
        {" width", "width", ""},
        {" x=", "x", ""},
        {" x= \"", "x", ""},
        {"", "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(CUIFHTMLItem::getAttributeValue(c.attributes, c.name), c.value);
    }
    EXPECT_EQ(CUIFHTMLItem::getAttributeValue(nullptr, "x"), "");

    const struct {
        const char* text;
        bool read;
        long value;
    } numbers[] = {
        {"50%", true, 50}, {"0x10", true, 16}, {"010", true, 8}, {" -5", true, -5}, {"", false, 0}, {"abc", false, 0},
    };
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.text);
        long value = 0;
        EXPECT_EQ(CUIFHTMLItem::parseNumber(n.text, value), n.read);
        if (n.read) {
            EXPECT_EQ(value, n.value);
        }
    }
}

TEST(HtmlParser, PicturesAreTheLanguagesPicturesWithoutFolderAndThreeLetterExtension)
{
    const struct {
        const char* src;
        const char* name;
    } cases[] = {
        {"pics/arrow.png", "language::arrow"},
        {"photo.jpeg", "language::photo.jpeg"},
        {"a/b/c", "language::c"},
        {"x.gif", "language::x"},
        {".png", "language::"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        const auto root = hptest::hpParse(std::string("<img src=") + c.src + ">");
        auto* image = dynamic_cast<CUIFHTMLPanel::CItemImg*>(root.get());
        ASSERT_NE(image, nullptr);
        auto* provider = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(image->getProvider());
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->getName(), c.name);
        EXPECT_TRUE(provider->hasTransparentColor());
    }
    const auto bare = hptest::hpParse("<img alt=x>");
    EXPECT_EQ(dynamic_cast<CUIFHTMLPanel::CItemImg*>(bare.get())->getProvider(), nullptr);
}

TEST(HtmlParser, AreasTakeARectangleOnlyFromFourNumbers)
{
    const struct {
        const char* attributes;
        GkPosition position;
        int width;
        int height;
    } cases[] = {
        {"shape=rect coords=10,20,30,45", {10, 20}, 20, 25}, {"shape=rect coords=0x10,0,32,8", {16, 0}, 16, 8},
        {"shape=circle coords=10,20,30,40", {0, 0}, 0, 0},   {"shape=rect coords=\"10, 20, 30, 40\"", {0, 0}, 0, 0},
        {"shape=rect coords=10,20,30", {0, 0}, 0, 0},        {"shape=rect", {0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const auto root = hptest::hpParse(std::string("<area ") + c.attributes + ">");
        ASSERT_NE(dynamic_cast<CUIFHTMLPanel::CItemArea*>(root.get()), nullptr);
        EXPECT_EQ(root->getPosition(), c.position);
        EXPECT_EQ(root->getWidth(), c.width);
        EXPECT_EQ(root->getHeight(), c.height);
    }
}

TEST(HtmlParser, AMapResolvesToTheImageBesideItThatUsesIt)
{
    const struct {
        const char* page;
        int image; // index of the map's image among the root's children, -1 for none
    } cases[] = {
        {"<body><map name=m></map><img src=a usemap=#m></body>", 1},
        {"<body><img src=a usemap=#m><map name=m></map></body>", 0},
        {"<body><img src=a usemap=#n><map id=n name=m></map></body>", 0},
        {"<body><img src=a usemap=#m><map id=n name=m></map></body>", -1},
        {"<body><map name=m></map><p><img src=a usemap=#m></p></body>", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const auto root = hptest::hpParse(c.page);
        root->resolve();
        CUIFHTMLPanel::CItemMap* map = nullptr;
        for (CUIFHTMLItem* child : root->getChildren()) {
            if (auto* found = dynamic_cast<CUIFHTMLPanel::CItemMap*>(child)) {
                map = found;
            }
        }
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getImage(), c.image < 0 ? nullptr : root->getChildren()[static_cast<std::size_t>(c.image)]);
    }
}

TEST(HtmlParser, ParsingReadsNothingPastTheRangeOrThePagesEnd)
{
    CUIFHTMLPanel::registerPrototypes();
    // A range that ends inside the page: the text stops there, the element finds no '>'.
    char text[] = "abcdef<b>x</b>";
    int length = 3;
    std::unique_ptr<CUIFHTMLItem> run(CUIFHTMLItem::parseItem(text, length));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(hptest::hpDump(run.get()), "\"abc\"");
    char element[] = "<b>x</b>";
    length = 2;
    EXPECT_EQ(CUIFHTMLItem::parseItem(element, length), nullptr);

    // Pages cut at every length: each parses from a buffer of exactly that many characters and
    // its zero (the sanitizers see any read beyond).
    const std::string page = "<html><body bgcolor=red><p>A &amp; B<br><a href=\"p2\">go</a><ul><li>x</ul>"
                             "<map name=m><area shape=rect coords=1,2,3,4></map><img src=p.gif usemap=#m></body>";
    for (std::size_t cut = 0; cut <= page.size(); ++cut) {
        const std::unique_ptr<char[]> buffer(new char[cut + 1]);
        page.copy(buffer.get(), cut);
        buffer[cut] = '\0';
        int taken = static_cast<int>(cut);
        std::unique_ptr<CUIFHTMLItem> root(CUIFHTMLItem::parseItem(buffer.get(), taken));
        if (root != nullptr) {
            EXPECT_LE(taken, static_cast<int>(cut));
        }
    }
}

TEST(HtmlParser, OpenListsNestNoDeeperThanTwoHundredLevels)
{
    std::string page;
    for (int i = 0; i < 5000; ++i) {
        page += "<ul>";
    }
    const auto root = hptest::hpParse(page);
    int depth = 0;
    for (CUIFHTMLItem* item = root.get(); item != nullptr;
         item = item->getChildren().empty() ? nullptr : item->getChildren()[0]) {
        ++depth;
    }
    EXPECT_EQ(depth, 200);
}

} // namespace
