#pragma once
// One item of a parsed help page: an element or a run of text, with a box relative to its
// parent's position, its children in document order and its parent. The item classes of the
// page (CUIFHTMLPanel::CItem...) derive from it; the page text is read by cloning the registered
// prototypes in order and letting each try to parse the text (parseItem).
// Thread: the UI thread only. From the heap; a parent owns its children, the help panel the root.
#include "gui_kit/core/GkPosition.h"

#include <string>
#include <vector>

class GkThing;
struct GkFont;

namespace UIF {

class CUIFColor;

class CUIFHTMLItem {
public:
    CUIFHTMLItem() = default;
    // Deletes every child.
    virtual ~CUIFHTMLItem();

    CUIFHTMLItem(const CUIFHTMLItem&) = delete;
    CUIFHTMLItem& operator=(const CUIFHTMLItem&) = delete;

    // Places the item at `position` (parent coordinates) within the right bound `limit` (parent
    // coordinates) and sizes it; answers the cursor where the next sibling starts.
    virtual GkPosition layout(GkPosition position, int limit);
    // Draws the item into `thing`; `origin` is the absolute position of the parent.
    virtual void draw(GkPosition origin, GkThing* thing);
    // The font and text colour of text inside this item.
    virtual const GkFont* getFont(CUIFColor& color, bool bold);
    // Whether text inside this item keeps its words whole when it wraps (a "code" element: the
    // commands and file names of a page); the parent's answer, false at the root.
    virtual bool keepsWordsWhole();
    virtual int getHeight();
    // The element's raw attribute text, or null.
    virtual const char* getAttributes();
    virtual GkPosition getPosition();
    virtual int getWidth();
    // The deepest item under `point` (parent coordinates), or null.
    virtual CUIFHTMLItem* hitTest(GkPosition point);
    // True when the item took the tap itself.
    virtual bool onClick(GkPosition& point);
    // True when the item took the pointer move.
    virtual bool onDrag(bool pressed, GkPosition& point, int dx, int dy);
    // Resolves references after the whole page is parsed; passed on to every child.
    virtual void resolve();
    // A new, empty item of the same class.
    virtual CUIFHTMLItem* clone() = 0;
    // Reads one item from the `length` characters at `text` (zero-terminated page text, which
    // bounds every scan); answers the characters taken, 0 when the text does not match.
    virtual int parse(char* text, int length) = 0;

    void setHeight(int height) { m_height = height; }
    void setPosition(GkPosition position) { m_position = position; }
    void setWidth(int width) { m_width = width; }
    CUIFHTMLItem* getParent() const { return m_parent; }
    const std::vector<CUIFHTMLItem*>& getChildren() const { return m_children; }
    // Takes the child: sets its parent and appends it.
    void addChild(CUIFHTMLItem* child);
    // The item's position plus the positions of all its ancestors.
    GkPosition getAbsolutePosition();

    // The first registered prototype whose clone parses the text gives the item (the caller
    // owns it) and `length` becomes the characters it took; null when none matches.
    static CUIFHTMLItem* parseItem(char* text, int& length);
    // Appends a prototype (taken) to the process-wide chain.
    static void registerPrototype(CUIFHTMLItem* prototype);
    static bool hasPrototypes();
    // The value of the named attribute in an element's attribute text; empty when absent.
    static std::string getAttributeValue(const char* attributes, const char* name);
    // Reads a number at the start of the text as "%li" does (sign, 0x hexadecimal, 0 octal;
    // the rest ignored); false for an empty text or no number.
    static bool parseNumber(const std::string& text, long& value);

protected:
    // The shared part of every class's layout (width attribute, children, size): the item is a
    // box at `position` and its children flow inside it from its left edge.
    GkPosition layoutCommon(GkPosition position, int limit);
    // The same for an element inside running text: the element starts at its parent's left edge
    // on the line of `position` and its first child continues that line at position.x, so that
    // the lines its texts wrap onto begin at the left edge of the block, not below the element's
    // first word. Answers where the line continues after its last child.
    GkPosition layoutInline(GkPosition position, int limit);
    // The "width" attribute's bound on `limit`.
    int widthLimit(int limit);
    // Lays the children out from `cursor` (item coordinates) and grows the item's size to hold
    // them; answers the cursor after the last one.
    GkPosition layoutChildren(GkPosition cursor, int limit);
    // Draws the children when the box overlaps the thing's clip rectangle.
    void drawCommon(GkPosition origin, GkThing* thing);

    int m_height = 0;
    GkPosition m_position;
    int m_width = 0;
    std::vector<CUIFHTMLItem*> m_children;
    CUIFHTMLItem* m_parent = nullptr;
};

} // namespace UIF
