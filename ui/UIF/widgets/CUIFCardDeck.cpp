/*
 * Shows one of several owned card widgets, picked by the value of a value model, and can run
 * through them like a slide show. A change of value ends in modelChanged, which swaps the deck's
 * child widget and updates the scroll buttons; the buttons and the advance timer only change the
 * model and leave the swap to that path. In automatic mode a second timer moves children of the
 * current card step by step, along moves computed once per card. m_currentCard is a borrowed
 * pointer into m_cards and is null while nothing can be shown.
 */
#include "ui/UIF/widgets/CUIFCardDeck.h"

#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <cstring>

namespace UIF {

namespace {

// Truncates towards zero, so 2.9 gives 2 and -0.5 gives 0. The value has to fit 32 bits, because
// C++ leaves the conversion of a larger one undefined.
std::int32_t deckTrunc(float value)
{
    return static_cast<std::int32_t>(value);
}

// Gives back the deck's one reference and clears the caller's field, so a second call does
// nothing.
void deckReleaseItem(CUIFCardDeck::CScrollItem*& item)
{
    if (item != nullptr) {
        item->release();
        item = nullptr;
    }
}

} // namespace

CUIFCardDeck::CUIFCardDeck(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                           std::uint16_t style)
    : CUIFCardDeck(x, y, width, height, nullptr, id, style)
{
}

CUIFCardDeck::CUIFCardDeck(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                           CUIFValueModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFWidget(x, y, width, height, id, style)
{
    AddStatus(kFrontLayer);
    // From here until the destructor m_model is not null, since setModel ignores null. The timer
    // branch in Message that rewinds the value counts on this and does not check.
    m_model = model != nullptr ? model : new CUIFDefaultValueModel;
    holdModel(m_model, this);
}

CUIFCardDeck::~CUIFCardDeck()
{
    deckReleaseItem(m_nextItem);
    deckReleaseItem(m_previousItem);
    if (m_currentCard != nullptr) {
        // The shown widget is a child of the deck and also owned by its CCard. It has to leave the
        // child list before m_cards.clear() deletes it, or the deck would keep a link to a deleted
        // widget.
        Remove(m_currentCard->widget(), false);
        m_currentCard = nullptr;
    }
    m_cards.clear();
    dropModel(m_model, this);
    m_model = nullptr;
}

CUIFWidget* CUIFCardDeck::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                 CUIFPresentationModel* model)
{
    // A null model passes and makes the constructor create its default; only a model that is
    // present but of another type is turned down.
    auto* valueModel = dynamic_cast<CUIFValueModel*>(model);
    if (model != nullptr && valueModel == nullptr) {
        return nullptr;
    }
    return new CUIFCardDeck(x, y, width, height, valueModel, 0, 0);
}

std::int16_t CUIFCardDeck::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kTimer) {
        if (message.data == static_cast<std::int16_t>(kAdvanceTimer)) {
            if (!m_autoAdvance) {
                return 0;
            }
            // Outside select mode 0 hasNext is false: a deck that stops at the end then stops its
            // timers on the first tick, and a cycling one just sets the minimum again.
            if (m_stopAtEnd) {
                if (hasNext()) {
                    next();
                    // This works on m_currentCard, so it has to come after the value change that
                    // switches the card.
                    prepareTransition();
                } else {
                    stopTimers();
                }
            } else if (hasNext()) {
                next();
                // The last card's next card is the first: its children glide back there.
                prepareTransition();
            } else {
                m_model->setValue(m_model->getMinimum());
                prepareTransition();
            }
            if (m_currentCard != nullptr) {
                // The card shown anew starts with its children in their places, also when an
                // earlier round of the cycle left them where their glide ended.
                m_currentCard->resetMoves();
            }
            return 0;
        }
        if (message.data == static_cast<std::int16_t>(kGlideTimer)) {
            if (m_autoAdvance && m_currentCard != nullptr) {
                m_currentCard->stepMoves();
            }
            return 0;
        }
    }
    const std::int16_t answer = CUIFWidget::Message(message);
    switch (message.type) {
    case GkMessage::kHide:
        if (m_autoAdvance) {
            stopTimers();
        }
        break;
    case GkMessage::kShow:
        if (m_autoAdvance) {
            SetTimer(kAdvanceTimer, m_interval, m_interval);
            // Children return to their origins before anything is measured, because prepareMoves
            // takes a child's present place as the start of its glide. A cycling deck then
            // restarts at the minimum, while one that stops at the end goes on from the value it
            // had.
            resetAllMoves();
            if (!m_stopAtEnd && m_model != nullptr) {
                m_model->setValue(m_model->getMinimum());
            }
            prepareTransition();
            for (const auto& card : m_cards) {
                if (!card->moves().empty()) {
                    // This timer fires on every tick and a full glide takes m_interval steps, so
                    // the children arrive about when the advance timer is due. It stays off when
                    // no card has recorded a move.
                    SetTimer(kGlideTimer, 1, 1);
                    break;
                }
            }
        }
        break;
    case GkMessage::kPointerMove:
        if (m_currentCard != nullptr) {
            m_currentCard->widget()->Message(message);
        }
        break;
    default:
        break;
    }
    return answer;
}

CUIFPresentationModel* CUIFCardDeck::getPresentationModel()
{
    return m_model;
}

int CUIFCardDeck::getWidgetKind()
{
    return kKindCardDeck;
}

bool CUIFCardDeck::isVisible()
{
    // The answer depends on m_currentCard, so the deck counts as invisible until modelChanged has
    // picked a card, whatever the base says.
    return CUIFWidget::isVisible() && m_currentCard != nullptr && !m_currentCard->widget()->isEmpty();
}

void CUIFCardDeck::drawContent() {}

void CUIFCardDeck::drawBackground()
{
    if (m_currentCard == nullptr || m_currentCard->widget()->isTransparent()) {
        CUIFWidget::drawBackground();
    }
}

void CUIFCardDeck::modelChanged()
{
    if (m_model != nullptr) {
        CCard* chosen = chooseCard();
        // The old widget leaves before the new one enters, which keeps the deck at one card child
        // at most. When the choice is unchanged, the child is left alone.
        if (chosen != nullptr && chosen != m_currentCard) {
            if (m_currentCard != nullptr) {
                Remove(m_currentCard->widget(), true);
            }
            Add(chosen->widget(), true);
            m_currentCard = chosen;
        }
        // isVisible looks at m_currentCard, so it is asked only after the swap. A card whose
        // widget is empty is added and taken out again within one call; m_currentCard is then
        // null, so the next change tries the card anew.
        if ((chosen == nullptr || !isVisible()) && m_currentCard != nullptr) {
            Remove(m_currentCard->widget(), true);
            m_currentCard = nullptr;
        }
    }
    updateScrollItems();
    CUIFWidget::modelChanged();
}

void CUIFCardDeck::setModel(CUIFValueModel* model)
{
    if (model == nullptr || model == m_model) {
        return;
    }
    CUIFValueModel* old = m_model;
    m_model = model;
    // The new model is held before the old one is dropped, so a model kept alive only through the
    // old one survives the exchange.
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFCardDeck::addCard(CUIFWidget* widget)
{
    if (widget == nullptr) {
        return;
    }
    m_cards.push_back(std::make_unique<CCard>(widget));
    // The choice can change while the deck is being filled. In mode 0 with minimum 0 and value 2,
    // the first, second and third card are picked in turn as they arrive, and a fourth changes
    // nothing.
    modelChanged();
}

void CUIFCardDeck::setAutoAdvance(std::int32_t interval)
{
    // Only records the settings; the timers start at the next kShow. Of this method and
    // setAutoAdvanceOnce, the later call decides whether the deck cycles.
    m_autoAdvance = true;
    m_stopAtEnd = false;
    m_interval = interval;
}

void CUIFCardDeck::setAutoAdvanceOnce(std::int32_t interval)
{
    m_autoAdvance = true;
    m_stopAtEnd = true;
    m_interval = interval;
}

void CUIFCardDeck::setNextButton(CUIFWidget* button)
{
    replaceScrollItem(m_nextItem, button, false);
}

void CUIFCardDeck::setPreviousButton(CUIFWidget* button)
{
    replaceScrollItem(m_previousItem, button, true);
}

bool CUIFCardDeck::hasNext()
{
    // The model's range decides, not the number of cards. With three cards, minimum 0 and maximum
    // 4, the values 2, 3 and 4 all show the last card, and there is a next step until 4 is
    // reached.
    return m_selectMode == kSelectIndex && m_model != nullptr && m_model->getMaximum() > m_model->getValue();
}

bool CUIFCardDeck::hasPrevious()
{
    return m_selectMode == kSelectIndex && m_model != nullptr && m_model->getMinimum() < m_model->getValue();
}

void CUIFCardDeck::next()
{
    if (hasNext()) {
        m_model->setValue(m_model->getValue() + 1.0F);
    }
}

void CUIFCardDeck::previous()
{
    if (hasPrevious()) {
        m_model->setValue(m_model->getValue() - 1.0F);
    }
}

CUIFWidget* CUIFCardDeck::cardWidget(std::size_t index) const
{
    return index < m_cards.size() ? m_cards[index]->widget() : nullptr;
}

CUIFWidget* CUIFCardDeck::currentWidget() const
{
    return m_currentCard != nullptr ? m_currentCard->widget() : nullptr;
}

bool CUIFCardDeck::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    if (std::strcmp(name, "selectMode") == 0) {
        if (!value.getInteger(number) || number < kSelectIndex || number > kSelectCardValueOrLast) {
            return refuseSetting("CUIFCardDeck::setProperty", name, value);
        }
        // The mode is only stored: the shown card stays until the next modelChanged chooses under
        // the new mode.
        setSelectMode(number);
        return true;
    }
    const bool once = std::strcmp(name, "autoAdvanceOnce") == 0;
    if (once || std::strcmp(name, "autoAdvance") == 0) {
        if (!value.getInteger(number) || number < 1 || number > 0x7FFF) {
            return refuseSetting("CUIFCardDeck::setProperty", name, value);
        }
        if (once) {
            setAutoAdvanceOnce(number);
        } else {
            setAutoAdvance(number);
        }
        return true;
    }
    return CUIFWidget::setProperty(name, value);
}

CUIFCardDeck::CCard* CUIFCardDeck::chooseCard()
{
    const auto count = static_cast<std::int32_t>(m_cards.size());
    const float value = m_model->getValue();
    switch (m_selectMode) {
    case kSelectIndex: {
        // With minimum 1 and three cards, value 2.7 truncates to 2 and picks position 1, while
        // value 9 is cut to 3 and picks position 2. In an empty deck the cut gives minimum - 1,
        // which falls under the null case below.
        const std::int32_t minimum = deckTrunc(m_model->getMinimum());
        std::int32_t index = deckTrunc(value);
        if (index > minimum + count - 1) {
            index = minimum + count - 1;
        }
        return index < minimum ? nullptr : m_cards[static_cast<std::size_t>(index - minimum)].get();
    }
    case kSelectCardValue:
    case kSelectCardValueOrFirst:
    case kSelectCardValueOrLast:
        for (const auto& card : m_cards) {
            // The comparison is exact, without tolerance, and the first match wins, so a later
            // card with the same card value is not reached.
            if (card->widget()->getCardValue() == value) {
                return card.get();
            }
        }
        if (count == 0 || m_selectMode == kSelectCardValue) {
            return nullptr;
        }
        return m_selectMode == kSelectCardValueOrFirst ? m_cards.front().get() : m_cards.back().get();
    case kSelectProportional: {
        const float minimum = m_model->getMinimum();
        const float range = m_model->getMaximum() - minimum;
        // With five cards and a range of 0 to 100, value 60 gives 4 * 60 / 100 = 2.4 and so
        // position 2; value 99 gives 3, and the last card needs the full 100. An empty range picks
        // the first card, and an empty deck fails the check against count.
        const std::int32_t index =
            range > 0.0F ? deckTrunc(static_cast<float>(count - 1) * (value - minimum) / range) : 0;
        // A value outside the range has no card at its place.
        return index >= 0 && index < count ? m_cards[static_cast<std::size_t>(index)].get() : nullptr;
    }
    default:
        return nullptr;
    }
}

void CUIFCardDeck::prepareTransition()
{
    // A prepared card is not measured again: its moves keep the interval and the next card of that
    // moment. Interval and cards should therefore be set before the deck is first shown.
    if (m_currentCard == nullptr || !m_autoAdvance || !isVisible() || m_currentCard->isPrepared()) {
        return;
    }
    std::size_t position = 0;
    // The loop has no bound of its own; it ends because a non-null m_currentCard points at an
    // element of m_cards.
    while (m_cards[position].get() != m_currentCard) {
        ++position;
    }
    const CCard* nextCard = nullptr;
    if (position + 1 < m_cards.size()) {
        nextCard = m_cards[position + 1].get();
    } else if (!m_stopAtEnd) {
        nextCard = m_cards.front().get();
    }
    if (nextCard != nullptr) {
        m_currentCard->prepareMoves(*nextCard, m_interval);
    }
}

void CUIFCardDeck::resetAllMoves()
{
    for (const auto& card : m_cards) {
        card->resetMoves();
    }
}

void CUIFCardDeck::stopTimers()
{
    KillTimer(kAdvanceTimer);
    KillTimer(kGlideTimer);
}

void CUIFCardDeck::updateScrollItems()
{
    if (m_previousItem != nullptr) {
        m_previousItem->update();
    }
    if (m_nextItem != nullptr) {
        m_nextItem->update();
    }
}

void CUIFCardDeck::replaceScrollItem(CScrollItem*& field, CUIFWidget* button, bool backwards)
{
    deckReleaseItem(field);
    if (button == nullptr) {
        return;
    }
    field = new CScrollItem(this, button, backwards);
    field->addRef();
}

// A card.

CUIFCardDeck::CCard::CCard(CUIFWidget* widget) : m_widget(widget) {}

CUIFCardDeck::CCard::~CCard()
{
    delete m_widget;
}

void CUIFCardDeck::CCard::prepareMoves(const CCard& nextCard, int steps)
{
    // The two cards may lie at different places, so the partner's place is carried over to this
    // card. With this card at left 100, the next at 0 and the partner at 30, the target is 130; a
    // child now at 120 gets dx 10.
    const GkRectangle& here = m_widget->RealRect();
    const GkRectangle& there = nextCard.m_widget->RealRect();
    const auto shiftX = static_cast<std::int16_t>(here.left - there.left);
    const auto shiftY = static_cast<std::int16_t>(here.top - there.top);
    for (GkThing* child = m_widget->FirstChild(); child != nullptr; child = child->NextSibling()) {
        auto* mover = dynamic_cast<CUIFWidget*>(child);
        // Id 0 marks a child without a partner, so it stays where it is. Among several partners
        // with the same id the first one counts.
        if (mover == nullptr || child->Id() == 0) {
            continue;
        }
        const GkThing* partner = nullptr;
        for (GkThing* other = nextCard.m_widget->FirstChild(); other != nullptr; other = other->NextSibling()) {
            if (other->Id() == child->Id()) {
                partner = other;
                break;
            }
        }
        if (partner == nullptr) {
            continue;
        }
        GkRectangle target = partner->RealRect();
        // A partner that glides on its own card is aimed at where it starts, not where its last
        // glide left it.
        for (const CMove& theirs : nextCard.m_moves) {
            if (theirs.widget == partner) {
                target = theirs.origin;
            }
        }
        target.Shift(shiftX, shiftY);
        CMove move;
        move.steps = steps;
        move.origin = child->RealRect();
        move.widget = mover;
        move.dx = static_cast<std::int16_t>(target.left - move.origin.left);
        move.dy = static_cast<std::int16_t>(target.top - move.origin.top);
        m_moves.push_back(move);
    }
    m_prepared = true;
}

namespace {

// Puts the gliding child at its origin shifted by (dx, dy) and has the vacated and the new
// area redrawn.
void deckPlaceMover(const CUIFCardDeck::CCard::CMove& move, std::int16_t dx, std::int16_t dy)
{
    GkRectangle place = move.origin;
    place.Shift(dx, dy);
    if (move.widget->RealRect() == place) {
        return;
    }
    // ClipRect is read on both sides of Resize because it follows the widget: the first call
    // covers the area left behind, the second the area now occupied.
    const bool shown = move.widget->HasStatus(GkThing::kVisible);
    if (shown) {
        CUIFWidget::addDeferredRedraw(move.widget->ClipRect());
    }
    move.widget->Resize(place);
    if (shown) {
        CUIFWidget::addDeferredRedraw(move.widget->ClipRect());
    }
}

} // namespace

void CUIFCardDeck::CCard::stepMoves()
{
    for (CMove& move : m_moves) {
        // A finished glide starts over at the next tick if the card has not been changed or reset
        // by then.
        if (move.count >= move.steps) {
            move.count = 0;
        }
        if (move.steps <= 0) {
            continue;
        }
        ++move.count;
        // Multiplying before dividing keeps the small steps: with dx 50 and 100 steps, count 1
        // gives 0, count 2 gives 1 and count 100 gives 50. Both factors stay within 32767 for
        // intervals set through setProperty, so the product fits an int.
        const auto dx = static_cast<std::int16_t>(move.dx * move.count / move.steps);
        const auto dy = static_cast<std::int16_t>(move.dy * move.count / move.steps);
        if (dx != 0 || dy != 0) {
            deckPlaceMover(move, dx, dy);
        }
    }
}

void CUIFCardDeck::CCard::resetMoves()
{
    for (CMove& move : m_moves) {
        move.count = 0;
        deckPlaceMover(move, 0, 0);
    }
}

// The scroll item.

CUIFCardDeck::CScrollItem::CScrollItem(CUIFCardDeck* deck, CUIFWidget* button, bool backwards)
    : m_backwards(backwards), m_button(button), m_deck(deck)
{
    // Registering comes first; update then sets the button's enabled state from the deck's present
    // value, without waiting for a model change.
    m_button->addActionCB(this);
    update();
}

void CUIFCardDeck::CScrollItem::run(CUIFWidget* /*sender*/)
{
    // The deck checks the step again itself, so a click at the end of the range changes nothing. A
    // step that changes the value refreshes both buttons through modelChanged.
    if (m_backwards) {
        m_deck->previous();
    } else {
        m_deck->next();
    }
}

void CUIFCardDeck::CScrollItem::update()
{
    CUIFPresentationModel* model = m_button->getPresentationModel();
    if (m_deck->getValueModel() == nullptr || model == nullptr) {
        return;
    }
    model->setEnabled(m_backwards ? m_deck->hasPrevious() : m_deck->hasNext());
}

} // namespace UIF
