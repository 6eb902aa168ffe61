#pragma once
// The panel that shows the machine's help pages. It loads a page by name from the installed
// bitmap stream factory, parses it into an item tree (CUIFHTMLItem), lays the tree out in its own
// width and draws it instead of the usual widget content. It grows to the page's height (never
// below its height at construction) and a vertical drag scrolls it inside its parent through the
// scroll model. A tap on a link loads the linked page, or runs a command script for a
// "script://" link; the pages shown are kept in a history that two optional history buttons
// move through. Hiding the panel returns it to the first page of its history.
// Thread: the UI thread only. From a fixed pool of 16 blocks of the class's own; owns the page
// tree and holds one reference on each history button item.
#include "framework/MMU/PooledClass.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <string>
#include <vector>

namespace UIF {

class CUIFHTMLItem;
class IUIFActionCB;

class CUIFHTMLPanel : public CUIFPanel {
    MMU_POOLED_CLASS
public:
    // The item classes of a page (CUIFHTMLPanelItems.h).
    class CItemDefault;
    class CItemText;
    class CItemImg;
    class CItemBR;
    class CItemP;
    class CItemLI;
    class CItemUL;
    class CItemTable;
    class CItemTR;
    class CItemB;
    class CItemFont;
    class CItemA;
    class CItemMap;
    class CItemArea;
    // History buttons and the clear-history action (below).
    class CScrollHistoryItem;
    class CActionClearHistory;

    // Vertical pointer moves beyond this many pixels between press and release make the release
    // a drag, which follows no link.
    static constexpr int kDragThreshold = 5;
    // The page keeps this many pixels free at the left and right of the client rectangle, so
    // that its text does not touch the panel's edge or the frame around it.
    static constexpr int kPageMargin = 4;

    // With a presentation model of its own.
    CUIFHTMLPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                  std::uint16_t style);
    // With the given model (whose text, when it has one, names the page shown on every show);
    // the panel draws no background of its own.
    CUIFHTMLPanel(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                  CUIFPresentationModel* model, std::uint16_t id, std::uint16_t style);
    // Deletes the page tree and releases both history button items.
    ~CUIFHTMLPanel() override;

    // The screen builder's create function (createWidget): id and style 0.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    // Hide, show, pointer moved, pressed and released; the rest goes to the widget base.
    std::int16_t Message(const GkMessage& message) override;
    int getWidgetKind() override;
    // The page, then the busy picture while a link is being followed.
    void drawContent() override;
    // Builds the page when none is built, then the panel's layout.
    void layout() override;

    // Shows the named page (".htm" appended to a name without '.'); nothing for an empty name or
    // the page shown. `record` adds it to the history, dropping the entries after the current one.
    void loadPage(const std::string& name, bool record);
    // The previous (next) page of the history, not recorded.
    void back();
    void forward();
    bool canGoBack() const;
    bool canGoForward() const;
    // Empties the history; the page shown stays.
    void clearHistory();
    // Installs the history button on the widget: its taps show the next, newer (previous, older)
    // page; its presentation model shows and enables it as the history allows.
    void setHistoryNextButton(CUIFWidget* button);
    void setHistoryPreviousButton(CUIFWidget* button);
    // A new action that clears this panel's history; the caller holds it.
    IUIFActionCB* createClearHistoryAction();

    const std::vector<std::string>& getHistory() const { return m_history; }
    int getHistoryIndex() const { return m_historyIndex; }
    // File name of the page shown (no folder part), or empty.
    const std::string& getCurrentPage() const { return m_currentPage; }
    // The page tree, or null when no page is built.
    CUIFHTMLItem* getRoot() const { return m_root; }

    // Registers the item prototypes once for the process (the first page load does it).
    static void registerPrototypes();

private:
    void updateHistoryButtons();
    void replaceHistoryButton(CScrollHistoryItem*& field, CUIFWidget* button, std::uint8_t direction);
    void buildPage();
    void followLink(GkPosition point);
    void dragBy(GkPosition point, int dx, int dy);

    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    std::uint16_t m_initialHeight;
    GkPosition m_busyPoint;
    std::string m_currentPage;
    CUIFHTMLItem* m_root = nullptr;
    CScrollHistoryItem* m_nextButton = nullptr;
    CScrollHistoryItem* m_previousButton = nullptr;
    // The last pointer position seen while pressed, for the move distances.
    GkPosition m_lastPointer;
};

// A history button: a click action of its widget that moves the panel through its history.
// From the small-object pool; the widget and the panel are borrowed.
class CUIFHTMLPanel::CScrollHistoryItem : public IUIFActionCB {
public:
    static constexpr std::uint8_t kNext = 0;
    static constexpr std::uint8_t kPrevious = 1;

    // Null panel or widget: a programming error (assertion handler). Adds itself as a click
    // action of the widget.
    CScrollHistoryItem(CUIFHTMLPanel* panel, CUIFWidget* button, std::uint8_t direction);
    void run(CUIFWidget* sender) override;
    // Shows and enables the button's model as the panel's history allows.
    void update();
    CUIFWidget* getButton() const { return m_button; }

private:
    std::uint8_t m_direction;
    CUIFWidget* m_button;
    CUIFHTMLPanel* m_panel;
};

// Clears its panel's history. The panel is borrowed: the action must not outlive it.
class CUIFHTMLPanel::CActionClearHistory : public IUIFActionCB {
public:
    explicit CActionClearHistory(CUIFHTMLPanel* panel);
    void run(CUIFWidget* sender) override;

private:
    CUIFHTMLPanel* m_panel;
};

} // namespace UIF
