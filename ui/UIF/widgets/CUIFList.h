#pragma once
// Shows a long list of entries through a fixed set of row buttons: the value model's range is
// the range of entry indices, its value the selected entry, and it hands out one presentation
// model per entry. Each row is bound to the entry that falls on it; two buttons scroll page by
// page; the selected entry is kept in view; a page counter text "%d / %d" is on offer.
// Thread: the UI thread only. Holds one reference on its model (observed), on each row and page
// item and on the page-counter model; the row buttons are its children.
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>
#include <vector>

namespace UIF {

class CUIFActionButton;
class CUIFSimpleTextPresentationModel;
class CUIFValueModel;

class CUIFList : public CUIFWidget {
public:
    class CListItem;
    class CScrollItem;

    // Options (setOption, setGlobalOption).
    // The page buttons stay visible when every entry fits on one page.
    static constexpr int kOptionKeepPageButtons = 1;
    // A selected entry on the last visible row scrolls the list one page step further.
    static constexpr int kOptionScrollPastLastRow = 2;

    // With a new default value model of its own.
    CUIFList(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
             std::uint16_t style);
    // With the given model; null gives a default value model of its own.
    CUIFList(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFValueModel* model,
             std::uint16_t id, std::uint16_t style);
    // Releases the page items, the page-counter model, the rows and the model.
    ~CUIFList() override;

    CUIFList(const CUIFList&) = delete;
    CUIFList& operator=(const CUIFList&) = delete;

    // The screen builder's create function (createWidget): id and style 0; null for a model that
    // is no value model.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    // After the base: a show runs the held-back update, else refreshes the rows.
    std::int16_t Message(const GkMessage& message) override;
    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;
    // Hidden: remembered for the next show, and back to the first page. Shown: the selected
    // entry is scrolled into view and every row, page button and the counter follow.
    void modelChanged() override;

    // Nothing when it is the same (or null); otherwise the old model is let go, the new one held
    // and observed, and a shown list handles the change at once.
    void setModel(CUIFValueModel* model);
    CUIFValueModel* getValueModel() const { return m_model; }
    // Appends a row (the next row index) and adds the button as a child of the list.
    void addItem(CUIFActionButton* button);
    // A click on the button scrolls a page forward (back); replaces the former button's item.
    void setNextPageButton(CUIFWidget* button);
    void setPreviousPageButton(CUIFWidget* button);
    // Rows scrolled by one page step; at most the number of rows when the model next changes.
    void setPageStep(int rows) { m_pageStep = rows; }
    int getPageStep() const { return m_pageStep; }
    void setOption(int mask, bool on);
    // Options shared by every list of the process.
    static void setGlobalOption(int mask, bool on);
    static int getGlobalOptions();
    // Set for this list or process-wide.
    bool hasOption(int mask) const;
    // The page counter, made on first request with the current text.
    CUIFPresentationModel* getPageTextModel();
    const char* getPageText() const { return m_pageText; }

    int rowCount() const { return static_cast<int>(m_items.size()); }
    // The entry on the first row: trunc(minimum) + the offset; 0 without a model.
    int firstIndex();
    int getFirstOffset() const { return m_firstOffset; }
    bool canScrollForward();
    bool canScrollBack();
    // By one page step when possible, then every row, page button and the counter follow.
    void scrollForward();
    void scrollBack();

    // "pageStep" (0 to 32767) and "option" (a mask of options 1 and 2, set); the rest goes to
    // the base.
    bool setProperty(const char* name, const CUIFPropertyValue& value) override;

private:
    void updateRows();
    void updatePageItems();
    void updatePageText();
    void refresh();
    void replacePageItem(CScrollItem*& field, CUIFWidget* button, bool backwards);

    bool m_pendingUpdate = true;
    int m_firstOffset = 0;
    int m_pageStep = 1;
    int m_options = 0;
    char m_pageText[20] = {};
    std::vector<CListItem*> m_items;
    CUIFSimpleTextPresentationModel* m_pageTextModel = nullptr;
    CScrollItem* m_nextPageItem = nullptr;
    CScrollItem* m_previousPageItem = nullptr;
    CUIFValueModel* m_model = nullptr;
};

// One row: binds its button to the entry on it and selects that entry when clicked.
// From the small-object pool; the list and the button each hold a reference; the list and the
// button are borrowed.
class CUIFList::CListItem : public IUIFActionCB {
public:
    // Both must be given; registers itself as a click action of the button.
    CListItem(CUIFList* list, CUIFActionButton* button, int rowIndex);
    CListItem(const CListItem&) = delete;
    CListItem& operator=(const CListItem&) = delete;

    void run(CUIFWidget* sender) override;
    void update();

private:
    int m_rowIndex;
    CUIFActionButton* m_button;
    CUIFList* m_list;
};

// The click action of a page button: scrolls the list and shows the button while scrolling
// is possible (or option 1 keeps it), enabled for its own direction.
// From the small-object pool; the list and the button each hold a reference; both borrowed.
class CUIFList::CScrollItem : public IUIFActionCB {
public:
    // Both must be given; registers itself as a click action of the button.
    CScrollItem(CUIFList* list, CUIFWidget* button, bool backwards);
    CScrollItem(const CScrollItem&) = delete;
    CScrollItem& operator=(const CScrollItem&) = delete;

    void run(CUIFWidget* sender) override;
    void update();

private:
    bool m_backwards;
    CUIFWidget* m_button;
    CUIFList* m_list;
};

} // namespace UIF
