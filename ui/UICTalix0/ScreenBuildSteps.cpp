/*
 * Provides the single steps by which screens are assembled from descriptions: converting numbers,
 * finding parameters and pictures, joining widgets to parents, applying settings and binding
 * knobs. The functions are independent of each other except that screenJoin needs the join kind
 * that screenJoinFor found for the same parent. A setting or binding that does not fit is traced
 * as an error and reported by a false or null result where there is one, so that one bad entry
 * does not stop the building. The names of missing pictures are the only state kept here between
 * calls.
 */
#include "ui/UICTalix0/ScreenBuildSteps.h"

#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/widgets/CUIFActionButton.h"
#include "ui/UIF/widgets/CUIFBarGraph.h"
#include "ui/UIF/widgets/CUIFCardDeck.h"
#include "ui/UIF/widgets/CUIFList.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdint>
#include <limits>
#include <set>
#include <string>

namespace UICTalix0 {

namespace {

// How a setting of the screens reaches the widget framework: the property it sets and where its
// value comes from.
struct ScreenSettingRow {
    ScreenSettingKind kind;
    const char* property;
    // Says where the property's value comes from: number passes on the number given with the
    // setting, while one and zero write that constant and ignore the number.
    enum From : std::uint8_t { number, one, zero } from;
};

// Connects each setting with a widget property; screenSetting uses the first row whose kind
// matches. noWrap is the inverted case, as it writes 0 to "wrap". The range setting has no row
// because it needs two numbers and is handled ahead of the table.
constexpr ScreenSettingRow kScreenSettingRows[] = {
    {ScreenSettingKind::selectMode, "selectMode", ScreenSettingRow::number},
    {ScreenSettingKind::cycle, "autoAdvance", ScreenSettingRow::number},
    {ScreenSettingKind::runOnce, "autoAdvanceOnce", ScreenSettingRow::number},
    {ScreenSettingKind::feedback, "feedbackMode", ScreenSettingRow::number},
    {ScreenSettingKind::mode, "mode", ScreenSettingRow::number},
    {ScreenSettingKind::selectValue, "selectValue", ScreenSettingRow::number},
    {ScreenSettingKind::step, "step", ScreenSettingRow::number},
    {ScreenSettingKind::noWrap, "wrap", ScreenSettingRow::zero},
    {ScreenSettingKind::scrollStep, "pageStep", ScreenSettingRow::number},
    {ScreenSettingKind::markers, "pictureMode", ScreenSettingRow::one},
    {ScreenSettingKind::showDefault, "showDefault", ScreenSettingRow::one},
    {ScreenSettingKind::interactive, "interactive", ScreenSettingRow::one},
    {ScreenSettingKind::follower, "linkedWidgetId", ScreenSettingRow::number},
    {ScreenSettingKind::timer, "timerInterval", ScreenSettingRow::number},
};

void screenStepsRefuse(const std::string& what, const char* why)
{
    g_trace.line(TCSI::kTraceError, "CScreenBuilder: " + what + " " + why);
}

// The property value of a number: an integer where it has no fraction, so that integer settings
// take it.
UIF::CUIFPropertyValue screenNumberValue(float number)
{
    // Converting there and back shows whether a fraction was lost: 2.0 gives 2 and becomes an
    // integer property, 2.5 also gives 2 but differs and stays a float.
    const std::int32_t whole = screenInt(number);
    if (static_cast<float>(whole) == number) {
        return UIF::CUIFPropertyValue(whole);
    }
    return UIF::CUIFPropertyValue(number);
}

} // namespace

float screenFloat(double number)
{
    // Only NaN is unequal to itself. It has to be caught first, since both range comparisons below
    // are false for it and it would pass through.
    if (!(number == number)) {
        return 0.0F;
    }
    const double limit = std::numeric_limits<float>::max();
    // Converting a double beyond the range of a float is undefined, so it is held to the limits
    // first: 1e300 becomes the largest finite float.
    return static_cast<float>(number < -limit ? -limit : number > limit ? limit : number);
}

// Converts by cutting off the fraction, so 2.7 gives 2 and -2.7 gives -2. NaN gives 0 and numbers
// out of range give the nearest limit, 3e9 becoming 2147483647, because a direct cast of such
// values is undefined.
std::int32_t screenInt(double number)
{
    if (!(number == number)) {
        return 0;
    }
    if (number <= static_cast<double>(INT32_MIN)) {
        return INT32_MIN;
    }
    if (number >= static_cast<double>(INT32_MAX)) {
        return INT32_MAX;
    }
    return static_cast<std::int32_t>(number);
}

// Gives null for kinds that have no such action, so the result must be tested before use. incParam
// is the one kind that has a name both here and in screenWindowKeyword.
const char* screenFactoryActionName(ScreenCallKind kind)
{
    switch (kind) {
    case ScreenCallKind::sendMsg:
        return "SendMsg";
    case ScreenCallKind::cmd:
        return "ExecuteCmd";
    case ScreenCallKind::runMode:
        return "EnterRunMode";
    case ScreenCallKind::previousRunMode:
        return "EnterPreviousRunMode";
    case ScreenCallKind::incParam:
        return "IncrementParameter";
    case ScreenCallKind::setParam:
        return "ChangeParameter";
    case ScreenCallKind::editParam:
        return "EditParameter";
    default:
        return nullptr;
    }
}

const char* screenWindowKeyword(ScreenCallKind kind)
{
    switch (kind) {
    case ScreenCallKind::incParam:
        return "incParam";
    case ScreenCallKind::saveParams:
        return "saveParams";
    case ScreenCallKind::restoreParams:
        return "restoreParams";
    default:
        return nullptr;
    }
}

bool screenIsTextKey(ScreenCallKind kind)
{
    return kind == ScreenCallKind::addText || kind == ScreenCallKind::backspace || kind == ScreenCallKind::clearText ||
           kind == ScreenCallKind::textDone;
}

bool screenCallIsNamed(ScreenCallKind kind)
{
    return kind == ScreenCallKind::window || kind == ScreenCallKind::byClass;
}

std::int32_t screenParameterId(const std::string& name)
{
    const std::int32_t id = PARI::CParamInfo::getId(name.c_str());
    // Turns an unknown name, an id above the limit and an id without a type into the same -1. The
    // range is tested before the type because getType takes a 16-bit number and a larger id would
    // be cut to a different one.
    if (id < 0 || id > PARI::CParameter::kMaxId ||
        PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eEmpty) {
        return -1;
    }
    return id;
}

UIF::IUIFBitmapProvider* screenPicture(const UIF::CUIFPictureName& name, const ScreenPictureRule& rule, bool shared)
{
    // Only the white rule may use the listed provider: its colour is the same for every such
    // request, so setting it again changes nothing for other users of the picture. Other rules get
    // a provider of their own, whose colour can differ.
    if (shared && rule.kind == ScreenPictureRule::white) {
        UIF::CUIFLoadableBitmapProvider* listed = UIF::CUIFLoadableBitmapProvider::getProvider(name);
        listed->setTransparentColor(255, 255, 255);
        return listed;
    }
    auto* own = new UIF::CUIFLoadableBitmapProvider(name);
    // An opaque picture gets no transparent colour at all, so its rule's colour numbers are not
    // used.
    if (rule.kind != ScreenPictureRule::opaque) {
        own->setTransparentColor(rule.red, rule.green, rule.blue);
    }
    return own;
}

UIF::IUIFBitmapProvider* screenSharedPicture(const char* name, const ScreenPictureRule& rule)
{
    UIF::CUIFLoadableBitmapProvider* listed = UIF::CUIFLoadableBitmapProvider::getProvider(name);
    listed->setTransparentColor(rule.red, rule.green, rule.blue);
    return listed;
}

bool screenPictureInSkin(const std::string& name)
{
    UIF::IUIFBitmapStreamFactory* source = UIF::IUIFBitmapStreamFactory::getInstance();
    // Without a picture source nothing can be said to be missing, so the picture counts as present
    // and no warning is traced.
    if (source == nullptr || source->bitmapExists(name)) {
        return true;
    }
    // The UI thread's own: the names already traced.
    static std::set<std::string, std::less<>> s_screenMissingPictures;
    // insert reports true only for a name not yet in the set, which limits the warning to one line
    // per picture however often a screen asks for it.
    if (s_screenMissingPictures.insert(name).second) {
        g_trace.line(TCSI::kTraceWarning, "CScreenBuilder: the skin has no picture " + name + "; it stays empty");
    }
    return false;
}

// Finds how children are attached from the parent's actual type; any parent that is neither a deck
// nor a list takes them as plain children.
ScreenJoin screenJoinFor(UIF::CUIFWidget& parent)
{
    if (dynamic_cast<UIF::CUIFCardDeck*>(&parent) != nullptr) {
        return ScreenJoin::card;
    }
    if (dynamic_cast<UIF::CUIFList*>(&parent) != nullptr) {
        return ScreenJoin::item;
    }
    return ScreenJoin::child;
}

// The casts to deck and list are unchecked. join must therefore come from screenJoinFor for this
// very parent; card with a parent that is no deck would be undefined behaviour.
void screenJoin(UIF::CUIFWidget& parent, ScreenJoin join, UIF::CUIFWidget& widget)
{
    switch (join) {
    case ScreenJoin::card:
        static_cast<UIF::CUIFCardDeck&>(parent).addCard(&widget);
        return;
    case ScreenJoin::item:
        if (auto* button = dynamic_cast<UIF::CUIFActionButton*>(&widget)) {
            static_cast<UIF::CUIFList&>(parent).addItem(button);
            return;
        }
        // A list's entries are shown by its buttons; anything else it holds is a fixed cell that
        // stays where it is whatever the list shows (the saving card's new-design cell).
        break;
    case ScreenJoin::child:
        break;
    }
    parent.Add(&widget, true);
}

bool screenSetting(UIF::CUIFWidget& widget, ScreenSettingKind kind, float first, float second)
{
    // The only kind that uses second. It is handled by a direct call on the bar graph because a
    // property takes a single value.
    if (kind == ScreenSettingKind::range) {
        auto* bar = dynamic_cast<UIF::CUIFBarGraph*>(&widget);
        if (bar == nullptr) {
            screenStepsRefuse("the setting \"range\"", "is given to a widget that is no bar graph");
            return false;
        }
        bar->setDisplayRange(first, second);
        return true;
    }
    if (kind == ScreenSettingKind::selectMode && first == 2.0F) {
        // The tables' mode 2 falls back to the deck's last card.
        first = static_cast<float>(UIF::CUIFCardDeck::kSelectCardValueOrLast);
    }
    for (const ScreenSettingRow& row : kScreenSettingRows) {
        if (row.kind != kind) {
            continue;
        }
        bool taken = false;
        switch (row.from) {
        case ScreenSettingRow::number:
            taken = widget.setProperty(row.property, screenNumberValue(first));
            break;
        case ScreenSettingRow::one:
            taken = widget.setProperty(row.property, UIF::CUIFPropertyValue(std::int32_t{1}));
            break;
        case ScreenSettingRow::zero:
            taken = widget.setProperty(row.property, UIF::CUIFPropertyValue(std::int32_t{0}));
            break;
        }
        // The widget itself decides whether it knows the property and accepts the value. A refusal
        // is traced with the property's name and returned as false.
        if (!taken) {
            screenStepsRefuse(std::string("the setting \"") + row.property + "\"", "does not fit the widget");
        }
        return taken;
    }
    screenStepsRefuse("a setting of kind " + std::to_string(static_cast<int>(kind)), "is taken at once by no widget");
    return false;
}

void screenDeckMaximum(UIF::CUIFWidget& widget, int cards)
{
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(&widget);
    if (deck == nullptr) {
        screenStepsRefuse("the setting \"deck+\"", "is given to a widget that is no card deck");
        return;
    }
    UIF::CUIFValueModel* model = deck->getValueModel();
    if (model != nullptr) {
        // The maximum counts from the model's own minimum: a minimum of 1 and 4 cards give 5. A
        // deck without a value model is left alone without a trace.
        model->setMaximum(model->getMinimum() + static_cast<float>(cards));
    }
}

UICI::IUIAction* screenKnobPush(UICI::IMIEMapAction& map, int knob, UIF::CUIFPresentationModel* model, float first,
                                float second)
{
    const auto id = static_cast<std::uint16_t>(knob);
    // The parameter adapter is tried first, so that it gets the parameter action even if it could
    // also be used as a value model. A null model passes this cast as null and ends in the refusal
    // below.
    if (auto* adapter = dynamic_cast<UICI::CUIParamAdapter*>(model)) {
        return map.createPushParamAction(id, adapter, first, second);
    }
    if (UIF::CUIFValueModel* value = model != nullptr ? model->asValueModel() : nullptr) {
        return map.createPushValueAction(id, value, first, second);
    }
    screenStepsRefuse("a knob binding", "names no value model");
    return nullptr;
}

UICI::IUIAction* screenKnobPushAction(UICI::IMIEMapAction& map, int knob, UICI::IUIAction* action, float factor)
{
    // An action that was not found arrives as null; it is traced here and never reaches the map.
    if (action == nullptr) {
        screenStepsRefuse("a knob binding", "names no action of the UI");
        return nullptr;
    }
    return map.createPushAction(static_cast<std::uint16_t>(knob), action, factor);
}

// Nothing is checked or traced here, unlike in the two push functions; the caller gets whatever
// the map returns. The knob number is cut to 16 bits, as it is there.
UICI::IUIAction* screenKnobPop(UICI::IMIEMapAction& map, int knob)
{
    return map.createPopAction(static_cast<std::uint16_t>(knob));
}

} // namespace UICTalix0
