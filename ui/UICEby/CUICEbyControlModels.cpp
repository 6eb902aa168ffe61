/*
 * Turns the embroidery controller's state into numbers, texts and flags for widgets, and passes
 * user input back to it. Values are read from the controller, its combined design or the parameter
 * store when asked for; the counter and time texts are the exception, standing in buffers that
 * change only on refresh. Input to the two parameter models takes a detour: setValue only sends
 * messages, and the controller acts when the change is announced. The recalculation model works
 * the other way round, as it is fed by callbacks and ends by calling the controller.
 */
#include "ui/UICEby/CUICEbyControlModels.h"

#include "framework/statecharts/FWK.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IUepStopWorkCB.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace UICEby {

namespace {

using EbyModelsControl = CUICEbyControl;

// The calibration switch belongs to one run of the framework: the next run starts with it off,
// as the process did.
void resetCalibrateAllowed()
{
    EbyModelsControl::CModelCalibrateAllowed::setCalibrateAllowed(false);
}

// The comma expression registers the reset while the program's static objects are initialised; the
// constant exists only to give that call a place to run, hence maybe_unused.
[[maybe_unused]] const bool g_calibrateAllowedResetAtEnd = (FWK::addEndAction(&resetCalibrateAllowed), true);

// A provider over the model's own buffer, made on the first request and held once.
UIF::IUIFTextProvider* controlModelsProvider(UIF::CUIFSimpleTextProvider*& provider, char* buffer)
{
    // The reference taken here is the model's own and is given back by controlModelsRelease. As
    // the provider is built on the buffer's address, the buffer must stay where it is as long as
    // the provider is in use.
    if (provider == nullptr) {
        provider = new UIF::CUIFSimpleTextProvider(buffer, false);
        provider->addRef();
    }
    return provider;
}

void controlModelsRelease(UIF::CUIFSimpleTextProvider*& provider)
{
    // A model whose text nobody asked for has no provider to release. Clearing the pointer makes a
    // second call do nothing.
    if (provider != nullptr) {
        provider->release();
        provider = nullptr;
    }
}

// Taking the array by reference keeps its size N, so snprintf cuts a long unit text to fit and
// still ends it with a zero. With 12 minutes the text is "12" and the unit; with 0 or -3 it is
// "<1" and the unit.
template <std::size_t N>
void controlModelsMinutes(char (&buffer)[N], std::int32_t minutes)
{
    const char* unit = UICUtil::CUIBitmapStreamFactory::languageText(CUICEbyControl::kMinutesText);
    if (minutes > 0) {
        std::snprintf(buffer, N, "%d %s", static_cast<int>(minutes), unit);
    } else {
        std::snprintf(buffer, N, "<1 %s", unit);
    }
}

// The stop layer that holds the stitch and whether it is a stone layer.
bool controlModelsStoneLayer(CUICEbyCombinedDesign& design, std::int32_t layer)
{
    // The index is tested first, so a negative one, for a stitch in no layer or for no design,
    // answers false without asking for a layer.
    return layer >= 0 && CUICEbyCombinedDesign::isStoneLayerType(
                             CUICEbyCombinedDesign::getStopLayerType(design.getStopLayerAt(layer)));
}

// The current stitch's 0-based position inside its stop layer.
std::int32_t controlModelsPositionInLayer(CUICEbyCombinedDesign& design, std::int32_t stitch, std::int32_t layer)
{
    // Subtracts the sizes of the layers before this one. With layers of 100 and 50 stitches,
    // stitch 120 in layer 1 gives 120 - 100 = 20. For layer 0 or a negative layer the loop does
    // not run and the stitch comes back unchanged.
    std::int32_t position = stitch;
    for (std::int32_t before = 0; before < layer; ++before) {
        position -= design.getStopLayerStitchCount(before);
    }
    return position;
}

} // namespace

// ---- skipped stitches ----

EbyModelsControl::CModelSkipStitches::CModelSkipStitches(CUICEbyControl* control) : m_control(control)
{
    // Must come before refresh, which goes through the pointer at once.
    TCSI_ASSERT(control != nullptr);
    refresh();
}

EbyModelsControl::CModelSkipStitches::~CModelSkipStitches()
{
    controlModelsRelease(m_textProvider);
}

float EbyModelsControl::CModelSkipStitches::getValue()
{
    return static_cast<float>(m_control->getSkipStitchCount());
}

void EbyModelsControl::CModelSkipStitches::setValue(float value)
{
    // The cast drops the fraction, so 2.9 asks for 2. The text is left alone here and follows at
    // the next refresh.
    m_control->skipStitches(static_cast<std::int32_t>(value));
}

bool EbyModelsControl::CModelSkipStitches::isSelected()
{
    return m_control->getSkipStitchCount() != 0;
}

UIF::IUIFTextProvider* EbyModelsControl::CModelSkipStitches::getTextProvider()
{
    return controlModelsProvider(m_textProvider, m_text);
}

void EbyModelsControl::CModelSkipStitches::refresh()
{
    // The text is written before the observers are told, so one that reads it during the
    // notification gets the new count. Twenty characters hold any 32-bit number with its sign.
    std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_control->getSkipStitchCount()));
    notifyObservers();
}

// ---- remaining times ----

EbyModelsControl::CModelTotalRemainingStitchingTime::CModelTotalRemainingStitchingTime(CUICEbyControl* control)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    // The base class is constructed before m_text receives its initial zeros, so the first text
    // can only be written here in the body; anything written earlier would be wiped.
    refresh();
}

void EbyModelsControl::CModelTotalRemainingStitchingTime::refresh()
{
    controlModelsMinutes(m_text, m_control->getTotalRemainingStitchingTime());
    notifyObservers();
}

EbyModelsControl::CModelLayerRemainingStitchingTime::CModelLayerRemainingStitchingTime(CUICEbyControl* control)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    refresh();
}

void EbyModelsControl::CModelLayerRemainingStitchingTime::refresh()
{
    controlModelsMinutes(m_text, m_control->getLayerRemainingStitchingTime());
    notifyObservers();
}

// ---- stitch counters ----

EbyModelsControl::CModelTotalRemainingStitches::CModelTotalRemainingStitches(CUICEbyControl* control)
    : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    // Builds the text without notifying, unlike refresh.
    buildText();
}

EbyModelsControl::CModelTotalRemainingStitches::~CModelTotalRemainingStitches()
{
    controlModelsRelease(m_textProvider);
}

// The counters count the stitch at the needle as reached (the unit reports the stitch it sews), so
// that they show "1 / n" at a layer's first stitch and reach their totals at its last; nothing is
// reached of no stitches.
float EbyModelsControl::CModelTotalRemainingStitches::getValue()
{
    // For 500 stitches, index 0 gives 1 and index 499 gives 500. The clamp turns an index of 500
    // or more into 500, and without a design the maximum of 0 forces the value to 0. std::clamp
    // needs a maximum of at least 0.
    return static_cast<float>(
        std::clamp(m_control->getCurrentStitchIndex() + 1, 0, static_cast<std::int32_t>(getMaximum())));
}

float EbyModelsControl::CModelTotalRemainingStitches::getMaximum()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    return design != nullptr ? static_cast<float>(design->getStitchCount(nullptr)) : 0.0F;
}

UIF::IUIFTextProvider* EbyModelsControl::CModelTotalRemainingStitches::getTextProvider()
{
    return controlModelsProvider(m_textProvider, m_text);
}

void EbyModelsControl::CModelTotalRemainingStitches::refresh()
{
    buildText();
    notifyObservers();
}

void EbyModelsControl::CModelTotalRemainingStitches::buildText()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    const std::int32_t stitch = m_control->getCurrentStitchIndex();
    // On a stone layer only the text changes its unit: getValue and getMaximum go on counting
    // stitches, so a bar drawn from them need not match the ratio of the two numbers shown.
    if (design != nullptr && controlModelsStoneLayer(*design, design->getStopLayerIndexOfStitch(stitch))) {
        const auto maximum = static_cast<std::int32_t>(getMaximum());
        std::snprintf(m_text, sizeof m_text, "%d / %d", static_cast<int>(design->countNeedleStitches(0, stitch)),
                      static_cast<int>(design->countNeedleStitches(0, maximum)));
    } else {
        std::snprintf(m_text, sizeof m_text, "%d / %d", static_cast<int>(getValue()), static_cast<int>(getMaximum()));
    }
}

EbyModelsControl::CModelLayerRemainingStitches::CModelLayerRemainingStitches(CUICEbyControl* control)
    : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    buildText();
}

EbyModelsControl::CModelLayerRemainingStitches::~CModelLayerRemainingStitches()
{
    controlModelsRelease(m_textProvider);
}

float EbyModelsControl::CModelLayerRemainingStitches::getValue()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    if (design == nullptr) {
        return 0.0F;
    }
    const std::int32_t stitch = m_control->getCurrentStitchIndex();
    // With layers of 100 and 50 stitches, stitch 120 has position 20 and shows as 21 of 50. The
    // upper bound comes from getMaximum, which looks up the same current stitch, so both refer to
    // one layer.
    return static_cast<float>(
        std::clamp(controlModelsPositionInLayer(*design, stitch, design->getStopLayerIndexOfStitch(stitch)) + 1, 0,
                   static_cast<std::int32_t>(getMaximum())));
}

float EbyModelsControl::CModelLayerRemainingStitches::getMaximum()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    if (design == nullptr) {
        return 0.0F;
    }
    // The maximum belongs to the layer of the current stitch and so changes whenever sewing moves
    // on to a layer of another size.
    const std::int32_t layer = design->getStopLayerIndexOfStitch(m_control->getCurrentStitchIndex());
    return static_cast<float>(design->getStopLayerStitchCount(layer));
}

UIF::IUIFTextProvider* EbyModelsControl::CModelLayerRemainingStitches::getTextProvider()
{
    return controlModelsProvider(m_textProvider, m_text);
}

void EbyModelsControl::CModelLayerRemainingStitches::refresh()
{
    buildText();
    notifyObservers();
}

void EbyModelsControl::CModelLayerRemainingStitches::buildText()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    const std::int32_t stitch = m_control->getCurrentStitchIndex();
    // Without a design, -1 and 0 take the place of layer and count, and the text becomes "0 / 0".
    const std::int32_t layer = design != nullptr ? design->getStopLayerIndexOfStitch(stitch) : -1;
    const std::int32_t count = design != nullptr ? design->getStopLayerStitchCount(layer) : 0;
    if (design != nullptr && controlModelsStoneLayer(*design, layer)) {
        const std::int32_t first = design->getFirstStitchOfStopLayer(layer);
        // Both counts start at the layer's first stitch, and the second ends at its last: a layer
        // starting at 100 with 50 stitches is counted from 100 to 149.
        std::snprintf(m_text, sizeof m_text, "%d / %d", static_cast<int>(design->countNeedleStitches(first, stitch)),
                      static_cast<int>(design->countNeedleStitches(first, first + count - 1)));
    } else {
        std::snprintf(m_text, sizeof m_text, "%d / %d", static_cast<int>(getValue()), static_cast<int>(count));
    }
}

// The background colours that the widget's normal and state-2 looks set become the current stop
// layer's colour; when one did, their set text colours become white or black to stay readable on
// what lies under the text, in the widget's middle (see NOTE 1).
void EbyModelsControl::CModelLayerRemainingStitches::prepareWidget(UIF::CUIFWidget* widget)
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    UEPI::IStopLayer* layer = design != nullptr ? design->getCurrentStopLayer() : nullptr;
    // Without a widget or a current layer the looks keep whatever colours they have.
    if (widget == nullptr || layer == nullptr) {
        return;
    }
    UIF::CUIFColor colour;
    design->getStopLayerColor(colour, layer);
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    colour.getRgb(red, green, blue);
    // Index 0 is the normal look, the track; index 2 is the look of state 2, the bar. Either may
    // be null, which the loops below allow for.
    UIF::CUIFVisualAspect* aspects[] = {widget->getVisualAspect(0), widget->getVisualAspect(2)};
    const bool trackFilled = aspects[0] != nullptr && aspects[0]->fillColor().isSet();
    const float span = getMaximum() - getMinimum();
    // The text counts as lying on the bar from half of the range on: with a minimum of 0 and a
    // maximum of 50, value 25 does and 24 does not. The span test comes first to avoid dividing by
    // zero. The answer holds for the value at the time of this call.
    const bool barUnderText = span > 0.0F && (getValue() - getMinimum()) / span >= 0.5F;
    bool replaced = false;
    for (UIF::CUIFVisualAspect* aspect : aspects) {
        // A fill that is not set stays that way, so an unfilled track is not painted in the layer
        // colour.
        if (aspect != nullptr && aspect->fillColor().isSet()) {
            aspect->fillColor().setRgb(red, green, blue);
            replaced = true;
        }
    }
    // If neither look had a fill to recolour, the text colours must stay too, as nothing under the
    // text has changed.
    if (!replaced) {
        return;
    }
    // The condition is the whole "or" expression. If the text lies on the layer colour, that
    // colour decides the level; on an unfilled track it is 0, black. The one level serves red,
    // green and blue alike, which gives a grey.
    const std::uint8_t level = trackFilled || barUnderText ? UIF::CUIFColor::readableTextLevel(red, green, blue) : 0;
    for (UIF::CUIFVisualAspect* aspect : aspects) {
        if (aspect == nullptr) {
            continue;
        }
        // A look can have two texts, either of which may be null. Both looks get the same level,
        // and a text without a colour of its own is left without one.
        for (UIF::CUIFTextDescriptor* text : {aspect->existingText(), aspect->existingText2()}) {
            if (text != nullptr && text->getColor().isSet()) {
                text->getColor().setRgb(level, level, level);
            }
        }
    }
}

// ---- tutorial ----

EbyModelsControl::CModelTutorialIsActive::CModelTutorialIsActive(CUICEbyControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
}

float EbyModelsControl::CModelTutorialIsActive::getValue()
{
    return m_control->isTutorialActive() ? 1.0F : 0.0F;
}

void EbyModelsControl::CModelTutorialIsActive::setValue(float value)
{
    // A positive value works like a button press, not like a state: setting 1 twice starts the
    // tutorial and ends it again. To end it for certain, set 0.
    m_control->setTutorialActive(value > 0.0F ? !m_control->isTutorialActive() : false);
}

void EbyModelsControl::CModelTutorialIsActive::refresh()
{
    notifyObservers();
}

// ---- recalculation progress ----

EbyModelsControl::CModelRecalculateStitchesProgress::CModelRecalculateStitchesProgress(CUICEbyControl* control)
    : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
}

void EbyModelsControl::CModelRecalculateStitchesProgress::onProgress(int percent)
{
    m_percent = percent;
    notifyObservers();
}

void EbyModelsControl::CModelRecalculateStitchesProgress::onFinished(bool success)
{
    // Job and percentage are reset before the controller is called, so whatever ok or escape sets
    // off finds no running job, and a stop from there does nothing. The controller call comes
    // last, and no member is used after it.
    m_job = nullptr;
    m_percent = 0;
    notifyObservers();
    if (success) {
        m_control->ok();
    } else {
        m_control->escape();
    }
}

void EbyModelsControl::CModelRecalculateStitchesProgress::refresh()
{
    notifyObservers();
}

void EbyModelsControl::CModelRecalculateStitchesProgress::setJob(UEPI::IUepStopWorkCB* job)
{
    // Takes no reference, so the job must stay alive until onFinished or a call with null clears
    // the pointer.
    m_job = job;
}

void EbyModelsControl::CModelRecalculateStitchesProgress::stop()
{
    // The pointer is kept after the request; it is onFinished that clears it. Until then a further
    // stop reaches the job again.
    if (m_job != nullptr) {
        m_job->stopWork();
    }
}

// ---- basting stitches ----

EbyModelsControl::CModelAddBastingStitches::CModelAddBastingStitches(CUICEbyControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    registerParameter(kParameter, true);
}

float EbyModelsControl::CModelAddBastingStitches::getValue()
{
    std::int32_t value = 0;
    // A parameter that cannot be read counts as 0, no basting stitches.
    return CUICEbyCombinedDesign::readLastLong(kParameter, value) ? static_cast<float>(value) : 0.0F;
}

void EbyModelsControl::CModelAddBastingStitches::setValue(float value)
{
    // Nothing is stored in the model and the design is not touched yet; both the notification and
    // the stitches follow in onMsgPARParameterChanged. The change is sent ahead of the request to
    // save.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kParameter, static_cast<std::int32_t>(value));
    PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
}

bool EbyModelsControl::CModelAddBastingStitches::isSelected()
{
    return getValue() != 0.0F;
}

void EbyModelsControl::CModelAddBastingStitches::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
    // The value is read back through getValue, not taken from the message. 1 passes false to the
    // controller and 2 passes true; 0 or any other number removes the stitches.
    const auto value = static_cast<std::int32_t>(getValue());
    if (value == 1 || value == 2) {
        m_control->addBastingStitches(value == 2);
    } else {
        m_control->removeBastingStitches();
    }
}

void EbyModelsControl::CModelAddBastingStitches::refresh()
{
    notifyObservers();
}

// ---- colour-layer resequencing ----

EbyModelsControl::CModelResequenceColorLayers::CModelResequenceColorLayers(CUICEbyControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
    registerParameter(kParameter, true);
}

float EbyModelsControl::CModelResequenceColorLayers::getValue()
{
    std::int32_t value = 0;
    // Any stored number other than 0 is reported as 1, which keeps the value within the maximum of
    // 1. An unreadable parameter gives 0.
    return CUICEbyCombinedDesign::readLastLong(kParameter, value) && value != 0 ? 1.0F : 0.0F;
}

void EbyModelsControl::CModelResequenceColorLayers::setValue(float value)
{
    const bool resequence = value > 0.0F;
    // Compares on and off, not the numbers: setting 3 while the parameter is on sends nothing and
    // saves nothing.
    if (resequence == (getValue() > 0.0F)) {
        return;
    }
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kParameter, resequence);
    PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send();
}

bool EbyModelsControl::CModelResequenceColorLayers::isSelected()
{
    return getValue() != 0.0F;
}

void EbyModelsControl::CModelResequenceColorLayers::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
    // Runs on each announcement, even one that repeats the present value, because the comparison
    // in setValue only holds back this model's own messages.
    m_control->resequenceColorLayers(getValue() > 0.0F);
}

void EbyModelsControl::CModelResequenceColorLayers::refresh()
{
    CUICEbyCombinedDesign* design = m_control->getCombinedDesign();
    // isVisible returns this stored answer, so it must be renewed before the observers are told,
    // and a changed design shows only after a refresh. Without a design the model is hidden;
    // before the first refresh it counts as visible.
    m_possible = design != nullptr && design->canResequenceColorLayers();
    notifyObservers();
}

// ---- design number ----

EbyModelsControl::CSelectDesignByNumberCB::CSelectDesignByNumberCB(CUICEbyControl* control) : m_control(control)
{
    TCSI_ASSERT(control != nullptr);
}

void EbyModelsControl::CSelectDesignByNumberCB::onValueChanged(float value)
{
    // The flag is all that separates the two callbacks: false while the number is still changing,
    // true once it is final. Both drop a fraction.
    m_control->selectEntryByNumber(static_cast<std::int32_t>(value), false);
}

void EbyModelsControl::CSelectDesignByNumberCB::onValueFinished(float value)
{
    m_control->selectEntryByNumber(static_cast<std::int32_t>(value), true);
}

} // namespace UICEby

// NOTE 1: the counter is a bar graph whose track (the normal look) the screens leave unfilled and
// whose bar (state 2) takes the layer colour. Its text stands in the widget's middle, so it lies on
// the bar once the bar reaches past the middle and on the track before: there a text in the layer
// colour's contrast grey was white on the cards' light ground at the start of every dark layer.
// The track's text keeps the looks' black, which reads on that ground; a filled track takes the
// layer colour as the bar does, and the text follows the layer colour then.
