/*
 * Ties the names in the screen file to this window's models and actions, builds the widget tree
 * from a screen library, and tells whether the built deck has a card for a sub-mode. That last
 * check reads the content built earlier, so its answer depends on whether a tree exists.
 */
#include "ui/UICTalix0/CUIWinSystemMode.h"

#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/models/CUIModelObservables.h"
#include "ui/UICUtil/models/CUIModelParams.h"
#include "ui/UICUtil/models/CUIParamTracker.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"

namespace UICTalix0 {

namespace {

// The table holds no window: each accessor receives it as w, so one constant table serves every
// instance.
constexpr CScreenName<CUIWinSystemMode> kSystemModeNames[] = {
    {"subMode", CScreenNameKind::model, [](auto& w, Args) { return w.getModelSubMode(); }},
    {"enterRunMode", CScreenNameKind::action,
     [](auto& w, Args a) { return w.createEnterRunModeAction(a.integer(0), a.integer(1)); }, 2},
    {"observables", CScreenNameKind::model, [](auto& w, Args) { return w.createModelObservables(); }},
    {"paramTracker", CScreenNameKind::model, [](auto& w, Args) { return w.createParamTracker(); }},
    // The parameter list's model is the window's own, new at each build.
    {"params", CScreenNameKind::model, [](auto&, Args) { return new UICUtil::CUIModelParams; }},
};

} // namespace

CScreenNames CUIWinSystemMode::screenNames()
{
    return CScreenNames(kSystemModeNames, *this);
}

UIF::CUIFWidget* CUIWinSystemMode::createWindowContent()
{
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

bool CUIWinSystemMode::hasPageFor(std::int32_t subMode) const
{
    UIF::CUIFWidget* root = getContent();
    // No content, no first child and a first child of another type all end as a null deck.
    auto* deck = root != nullptr ? dynamic_cast<UIF::CUIFCardDeck*>(root->FirstChild()) : nullptr;
    if (deck == nullptr) {
        // An empty background (screens that did not load): the model decides alone.
        return true;
    }
    for (std::size_t index = 0; index < deck->cardCount(); ++index) {
        UIF::CUIFWidget* card = deck->cardWidget(index);
        // Card values are floats, so the sub-mode is converted first: 3 matches a card of 3.0 but
        // not one of 3.5.
        if (card != nullptr && card->getCardValue() == static_cast<float>(subMode)) {
            return true;
        }
    }
    // A deck without a matching card, even an empty one, answers false, whereas a missing deck
    // answers true.
    return false;
}

} // namespace UICTalix0
