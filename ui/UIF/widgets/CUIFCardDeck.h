#pragma once
// A stack of cards of which one is shown: each card owns one widget (usually a panel), and a
// value model chooses the card by one of four select modes. Next and previous buttons step the
// model; in automatic mode a timer advances through the cards while the children of the shown
// card glide to the places that the children with the same ids have on the next card.
// Thread: the UI thread only. Owns its cards and their widgets (the shown card's widget is its
// only card child); holds one reference on its model (observed) and on each scroll item.
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UIF {

class CUIFValueModel;

class CUIFCardDeck : public CUIFWidget {
public:
    class CCard;
    class CScrollItem;

    // Kit timers: the auto-advance period and the glide steps.
    static constexpr std::uint16_t kAdvanceTimer = 1;
    static constexpr std::uint16_t kGlideTimer = 2;

    // How the model's value picks the card (setSelectMode).
    enum SelectMode : int {
        kSelectIndex = 0,            // the card at value - minimum, the last for larger values
        kSelectCardValue = 1,        // the card whose card value equals the value, else none
        kSelectCardValueOrFirst = 2, // as 1, else the first card
        kSelectProportional = 3,     // the card at the value's share of the range
        // As 1, else the last card: mode 2 of the generated screens' tables, whose decks fall back
        // to their last card (the framework's own mode 2 falls back to the first).
        kSelectCardValueOrLast = 4,
    };

    // With a new default value model of its own.
    CUIFCardDeck(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                 std::uint16_t style);
    // With the given model; null gives a default value model of its own.
    CUIFCardDeck(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, CUIFValueModel* model,
                 std::uint16_t id, std::uint16_t style);
    // Releases the scroll items, takes the shown card's widget out, deletes every card with its
    // widget and lets go of the model.
    ~CUIFCardDeck() override;

    CUIFCardDeck(const CUIFCardDeck&) = delete;
    CUIFCardDeck& operator=(const CUIFCardDeck&) = delete;

    // The screen builder's create function (createWidget): id and style 0; null for a model that
    // is no value model.
    static CUIFWidget* create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                              CUIFPresentationModel* model);

    // Hide and show drive the auto-advance timers, pointer moves go on to the shown card, and
    // the timers 1 and 2 advance and glide (never reaching the base).
    std::int16_t Message(const GkMessage& message) override;
    CUIFPresentationModel* getPresentationModel() override;
    int getWidgetKind() override;
    // The base's answer, and false without a shown card or when its widget draws nothing.
    bool isVisible() override;
    // The card draws itself.
    void drawContent() override;
    // Only when no card is shown or the shown card is transparent.
    void drawBackground() override;
    // Chooses the card for the model's value and shows it; updates the scroll buttons.
    void modelChanged() override;

    // Nothing when it is the same (or null); otherwise the old model is let go, the new one held
    // and observed, and a shown deck handles the change at once.
    void setModel(CUIFValueModel* model);
    CUIFValueModel* getValueModel() const { return m_model; }
    // Appends a card owning the widget (the deck deletes it) and chooses the card again.
    void addCard(CUIFWidget* widget);
    // SelectMode 0 to 3.
    void setSelectMode(int mode) { m_selectMode = mode; }
    int getSelectMode() const { return m_selectMode; }
    // Advances every `interval` kit ticks while shown, from the last card to the first.
    void setAutoAdvance(std::int32_t interval);
    // The same, stopping at the last card.
    void setAutoAdvanceOnce(std::int32_t interval);
    bool isAutoAdvance() const { return m_autoAdvance; }
    // A click on the button steps to the next (previous) card; the button's model is enabled
    // while that step is possible. Replaces the item of the former button.
    void setNextButton(CUIFWidget* button);
    void setPreviousButton(CUIFWidget* button);
    // Only in select mode 0 with a model: the value is below the maximum (above the minimum).
    bool hasNext();
    bool hasPrevious();
    // When possible, the model's value + 1 (- 1).
    void next();
    void previous();

    std::size_t cardCount() const { return m_cards.size(); }
    // The widget of the card at a position, or null.
    CUIFWidget* cardWidget(std::size_t index) const;
    // The widget of the shown card, or null.
    CUIFWidget* currentWidget() const;

    // "selectMode" (0 to 3), "autoAdvance" and "autoAdvanceOnce" (the interval in kit ticks,
    // 1 to 32767); the rest goes to the base.
    bool setProperty(const char* name, const CUIFPropertyValue& value) override;

private:
    // The card the select mode picks for the model's value, or null.
    CCard* chooseCard();
    // Computes the glide of the shown card's children to the next card, once.
    void prepareTransition();
    void resetAllMoves();
    void stopTimers();
    void updateScrollItems();
    void replaceScrollItem(CScrollItem*& field, CUIFWidget* button, bool backwards);

    std::int32_t m_interval = 0;
    bool m_autoAdvance = false;
    bool m_stopAtEnd = false;
    int m_selectMode = kSelectIndex;
    std::vector<std::unique_ptr<CCard>> m_cards;
    CCard* m_currentCard = nullptr;
    CScrollItem* m_nextItem = nullptr;
    CScrollItem* m_previousItem = nullptr;
    CUIFValueModel* m_model = nullptr;
};

// One card: its widget (owned) and, once prepared, the glides of the widget's children towards
// their places on the next card.
class CUIFCardDeck::CCard {
public:
    // One child's glide: `steps` steps over the whole displacement from `origin`.
    struct CMove {
        int count = 0;
        int steps = 0;
        GkRectangle origin{0, 0, -1, -1};
        CUIFWidget* widget = nullptr;
        std::int16_t dx = 0;
        std::int16_t dy = 0;
    };

    explicit CCard(CUIFWidget* widget);
    // Deletes the widget.
    virtual ~CCard();

    CCard(const CCard&) = delete;
    CCard& operator=(const CCard&) = delete;

    CUIFWidget* widget() const { return m_widget; }
    bool isPrepared() const { return m_prepared; }
    const std::vector<CMove>& moves() const { return m_moves; }
    // Records a glide for every child with a non-zero id that has a partner of the same id on
    // the next card's widget; the card is prepared afterwards, also when none was recorded.
    void prepareMoves(const CCard& nextCard, int steps);
    // One step of every glide.
    void stepMoves();
    // Every glide back to its start: count 0, the child at its origin.
    void resetMoves();

private:
    bool m_prepared = false;
    std::vector<CMove> m_moves;
    CUIFWidget* m_widget;
};

// The click action of a next or previous button: steps the deck and keeps the button's model
// enabled while the step is possible. From the small-object pool; the deck and the button each
// hold a reference; the deck is borrowed.
class CUIFCardDeck::CScrollItem : public IUIFActionCB {
public:
    // Registers itself as a click action of the button, then updates.
    CScrollItem(CUIFCardDeck* deck, CUIFWidget* button, bool backwards);
    CScrollItem(const CScrollItem&) = delete;
    CScrollItem& operator=(const CScrollItem&) = delete;

    void run(CUIFWidget* sender) override;
    void update();

private:
    bool m_backwards;
    CUIFWidget* m_button;
    CUIFCardDeck* m_deck;
};

} // namespace UIF
