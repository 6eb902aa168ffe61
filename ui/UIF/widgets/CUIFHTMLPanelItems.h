#pragma once
// The item classes of a help page, nested in the help panel. Every element class parses as a
// generic element with its own tag name (CItemDefault::parse) and adds its own layout, drawing or
// font; a text item holds a run of decoded text. Tags the parser does not know become generic
// elements of their own name.
// Thread: the UI thread only. From the heap, owned by the parent item.
#include "gui_kit/core/GkRectangle.h"
#include "ui/UIF/widgets/CUIFHTMLItem.h"
#include "ui/UIF/widgets/CUIFHTMLPanel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/looks/IUIFBitmapCB.h"

#include <map>
#include <string>
#include <vector>

namespace UIF {

class CUIFValueModel;
class IUIFBitmapProvider;

// An element: tag name, raw attribute text and child items. An empty tag name (the catch-all
// prototype) takes the name the text gives.
class CUIFHTMLPanel::CItemDefault : public CUIFHTMLItem {
public:
    explicit CItemDefault(const char* tagName);

    // Inside a parent, an element continues the running text it stands in (layoutInline); the
    // root and the cells of a table row ("td", "th") are boxes of their own.
    GkPosition layout(GkPosition position, int limit) override;
    // The "bgcolor" background, then the children.
    void draw(GkPosition origin, GkThing* thing) override;
    // An element laid out in running text is hit only where one of its children is: its box
    // also covers the space before its first line and after its last.
    CUIFHTMLItem* hitTest(GkPosition point) override;
    const char* getAttributes() override;
    // A "code" element, and any element inside one.
    bool keepsWordsWhole() override;
    CUIFHTMLItem* clone() override;
    int parse(char* text, int length) override;

    const std::string& getTagName() const { return m_tagName; }

protected:
    std::string m_attributes;
    std::string m_tagName;
    bool m_inline = false;
};

// A run of text between tags, entity-decoded; "$$NAME$$" shows the text of the named model.
class CUIFHTMLPanel::CItemText : public CUIFHTMLItem, public CUIFModelCB {
public:
    CItemText() = default;
    // Stops observing each placeholder model and releases it.
    ~CItemText() override;

    // Continues the line at `position`: the words that fit in the rest of it stay there, the
    // rest wraps onto lines that begin at the parent's left edge (x 0), and the next item
    // continues where the last line ends. A text that starts a line, or fits whole on the rest
    // of it, is a box at `position`; one that wraps from mid-line starts its box at x 0 with its
    // first line indented. A text that keeps its words whole (code) breaks only at its spaces,
    // and on the rest of a line only when it is wider than a whole line: otherwise it starts
    // the next line, so that a command stays on one line where it can.
    GkPosition layout(GkPosition position, int limit) override;
    // Each line at its own left; a link's lines are underlined each as wide as itself.
    void draw(GkPosition origin, GkThing* thing) override;
    // Hit on a line's own extent only, not in the box's free corners.
    CUIFHTMLItem* hitTest(GkPosition point) override;
    CUIFHTMLItem* clone() override;
    int parse(char* text, int length) override;
    // A placeholder's value changed: the thing last drawn into redraws later.
    void modelChanged() override;

    const std::string& getText() const { return m_text; }
    const std::vector<std::string>& getLines() const { return m_lines; }
    // Line i's left edge (item coordinates) and width; its top is i times the line height.
    int getLineLeft(std::size_t line) const { return line < m_lineLefts.size() ? m_lineLefts[line] : 0; }
    int getLineWidth(std::size_t line) const { return line < m_lineWidths.size() ? m_lineWidths[line] : 0; }
    int getLineHeight() const { return m_lineHeight; }
    // The rectangle (item coordinates) of the line under `point` (item coordinates); false when
    // the point lies on no line.
    bool lineAt(GkPosition point, GkRectangle& piece) const;
    // The line with every known placeholder replaced by its model's text.
    std::string expandPlaceholders(const std::string& line);

private:
    CUIFValueModel* findPlaceholderModel(const std::string& name);

    std::vector<std::string> m_lines;
    std::vector<int> m_lineLefts;
    std::vector<int> m_lineWidths;
    int m_lineHeight = 0;
    std::string m_text;
    std::map<std::string, CUIFValueModel*> m_placeholderModels;
    GkThing* m_panel = nullptr;
};

// A picture ("src", shown from the language's pictures); a tap plays or pauses it and a
// horizontal drag steps an animation.
class CUIFHTMLPanel::CItemImg : public CItemDefault, public IUIFBitmapCB {
public:
    CItemImg();
    // Releases the provider and ends the subscriptions.
    ~CItemImg() override;

    GkPosition layout(GkPosition position, int limit) override;
    void draw(GkPosition origin, GkThing* thing) override;
    bool onClick(GkPosition& point) override;
    bool onDrag(bool pressed, GkPosition& point, int dx, int dy) override;
    CUIFHTMLItem* clone() override;
    int parse(char* text, int length) override;
    void onBitmapChanged(IUIFBitmapProvider* provider) override;

    IUIFBitmapProvider* getProvider() const { return m_provider; }

private:
    IUIFBitmapProvider* m_provider = nullptr;
};

class CUIFHTMLPanel::CItemBR : public CItemDefault {
public:
    CItemBR();
    GkPosition layout(GkPosition position, int limit) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemP : public CItemDefault {
public:
    CItemP();
    GkPosition layout(GkPosition position, int limit) override;
    CUIFHTMLItem* clone() override;
};

// A list entry: a bullet ("type" square, circle or a filled dot), the content to its right.
class CUIFHTMLPanel::CItemLI : public CItemDefault {
public:
    static constexpr int kInitialBulletWidth = 20;

    CItemLI();
    GkPosition layout(GkPosition position, int limit) override;
    void draw(GkPosition origin, GkThing* thing) override;
    CUIFHTMLItem* clone() override;

    int getBulletWidth() const { return m_bulletWidth; }

private:
    int m_bulletWidth = kInitialBulletWidth;
};

class CUIFHTMLPanel::CItemUL : public CItemDefault {
public:
    CItemUL();
    GkPosition layout(GkPosition position, int limit) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemTable : public CItemDefault {
public:
    CItemTable();
    GkPosition layout(GkPosition position, int limit) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemTR : public CItemDefault {
public:
    CItemTR();
    GkPosition layout(GkPosition position, int limit) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemB : public CItemDefault {
public:
    CItemB();
    const GkFont* getFont(CUIFColor& color, bool bold) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemFont : public CItemDefault {
public:
    CItemFont();
    const GkFont* getFont(CUIFColor& color, bool bold) override;
    CUIFHTMLItem* clone() override;
};

class CUIFHTMLPanel::CItemA : public CItemDefault {
public:
    CItemA();
    const GkFont* getFont(CUIFColor& color, bool bold) override;
    CUIFHTMLItem* clone() override;
};

// An image map: takes its image's box once resolved, so its areas are hit inside the image.
class CUIFHTMLPanel::CItemMap : public CItemDefault {
public:
    CItemMap();
    GkPosition layout(GkPosition position, int limit) override;
    void draw(GkPosition origin, GkThing* thing) override;
    int getHeight() override;
    GkPosition getPosition() override;
    int getWidth() override;
    // Finds the sibling whose "usemap" names this map; not passed on to the areas.
    void resolve() override;
    CUIFHTMLItem* clone() override;

    CUIFHTMLItem* getImage() const { return m_image; }

private:
    CUIFHTMLItem* m_image = nullptr;
};

// A rectangle of a map ("shape" rect and "coords" x1,y1,x2,y2), relative to the image.
class CUIFHTMLPanel::CItemArea : public CItemDefault {
public:
    CItemArea();
    GkPosition layout(GkPosition position, int limit) override;
    void draw(GkPosition origin, GkThing* thing) override;
    int parse(char* text, int length) override;
    CUIFHTMLItem* clone() override;
};

} // namespace UIF
