/*
 * Turns the state of a CUICEbyCombinedDesign into the texts, numbers, flags, colours and actions
 * that widgets show and trigger. The models read m_design when they are asked; those with a text
 * of their own write it into a member buffer, and update() refreshes most of these before it
 * notifies the observers. The stop-layer selector instead empties its text in onStopLayerChanged()
 * and builds it again on the next request. Input runs the other way: setValue() and execute() pass
 * the request to the design, which holds the selection and the modes. Providers and sub-models
 * that a model keeps get one reference here and are released in its destructor. Methods use
 * m_design without testing it, so the constructors assert that it is there.
 */
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"

#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/looks/CUIFColorBitmapProvider.h"
#include "ui/UIF/looks/CUIFTextDescriptor.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFPlacement.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <algorithm>
#include <cstdio>

namespace UICEby {

using CD = CUICEbyCombinedDesign;

namespace {

// Thread texts are shown with at most 49 characters.
constexpr std::size_t kModelsThreadTextLength = 49;
// The swatch of the current thread: 28 x 28 pixels, centred.
constexpr std::int16_t kModelsSwatchSide = 28;
// A thread colour is bright from this sum of red, green and blue on (the bright model).
constexpr std::int32_t kModelsBrightSum = 451;

// Copies at most kModelsThreadTextLength characters of text (null: none) into buffer.
template <std::size_t N>
void modelsCopyThreadText(char (&buffer)[N], const char* text)
{
    // The copy below may write 49 characters and a terminator, so a buffer of 49 or less must not
    // compile.
    static_assert(N > kModelsThreadTextLength);
    // The limit is the size given to snprintf, 50, which counts the terminator: a text of 60
    // characters keeps its first 49. A null text gives an empty string, which the brand model
    // relies on when it looks at the first character.
    std::snprintf(buffer, kModelsThreadTextLength + 1, "%s", text != nullptr ? text : "");
}

// Folds the two missing cases, no layer and a layer without thread data, into one null result, so
// that callers test the thread alone.
UEPI::IThreadData* modelsThreadOf(UEPI::IStopLayer* layer)
{
    return layer != nullptr ? layer->getThreadData() : nullptr;
}

// A provider over the model's own buffer, made on the first request and held once.
UIF::IUIFTextProvider* modelsBufferProvider(UIF::CUIFSimpleTextProvider*& provider, char* buffer)
{
    // The caller's member is passed by reference, so the provider made here is found again on the
    // next request. It stays tied to the buffer of that first call, which must therefore belong to
    // the same model.
    if (provider == nullptr) {
        provider = new UIF::CUIFSimpleTextProvider(buffer, false);
        provider->addRef();
    }
    return provider;
}

// Gives back the one reference that a model took with addRef() on something it keeps. The pointer
// comes by reference so that it can be cleared as well.
template <class T>
void modelsRelease(T*& counted)
{
    if (counted != nullptr) {
        counted->release();
        // Cleared after the release, so that a second call does nothing and a lazy getter would
        // make a new object instead of returning the old one.
        counted = nullptr;
    }
}

} // namespace

// ---- text models ----

CD::CModelDesignWidth::CModelDesignWidth(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    // A null design is caught here because update() goes straight through the pointer.
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignWidth::update()
{
    // The extent follows the selection: one design, or the combination when that is what is
    // selected.
    const UEPI::CDesignRect extent = m_design->getExtent(m_design->getSelectedDesign());
    // Extents count tenths of a millimetre and the integer division drops the rest: 1239 shows as
    // "123 mm", and anything below 10 as "0 mm".
    std::snprintf(m_text, sizeof m_text, "%d mm", static_cast<int>(extent.getWidth() / 10));
    notifyObservers();
}

CD::CModelDesignHeight::CModelDesignHeight(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignHeight::update()
{
    const UEPI::CDesignRect extent = m_design->getExtent(m_design->getSelectedDesign());
    std::snprintf(m_text, sizeof m_text, "%d mm", static_cast<int>(extent.getHeight() / 10));
    notifyObservers();
}

CD::CModelDesignExtent::CModelDesignExtent(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelDesignExtent::update()
{
    const UEPI::CDesignRect extent = m_design->getExtent(m_design->getSelectedDesign());
    // Both sides are cut to whole millimetres separately, so 1239 by 805 reads "123x80 mm", in
    // agreement with the width and height models.
    std::snprintf(m_text, sizeof m_text, "%dx%d mm", static_cast<int>(extent.getWidth() / 10),
                  static_cast<int>(extent.getHeight() / 10));
    notifyObservers();
}

CD::CModelStitchingTime::CModelStitchingTime(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CModelStitchingTime::update()
{
    const std::int32_t minutes = m_design->getStitchingTime(m_design->getSelectedDesign());
    const char* unit = UICUtil::CUIBitmapStreamFactory::languageText(CUICEbyControl::kMinutesText);
    // Zero minutes would read as no work at all, so anything below one is shown as "< 1" with the
    // unit; from 1 on the number itself is shown.
    if (minutes < 1) {
        std::snprintf(m_text, sizeof m_text, "< 1 %s", unit);
    } else {
        std::snprintf(m_text, sizeof m_text, "%d %s", static_cast<int>(minutes), unit);
    }
    notifyObservers();
}

CD::CModelCurrentStopLayerThreadCode::CModelCurrentStopLayerThreadCode(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// Without a current stop layer or thread the text becomes empty; it does not keep the code of the
// layer shown before.
void CD::CModelCurrentStopLayerThreadCode::update()
{
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getCurrentStopLayer());
    modelsCopyThreadText(m_text, thread != nullptr ? thread->getNumber() : nullptr);
    notifyObservers();
}

CD::CModelCurrentStopLayerThreadBrand::CModelCurrentStopLayerThreadBrand(CUICEbyCombinedDesign* design)
    : UIF::CUIFSimpleTextPresentationModel(m_text, false), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// Does more than refresh the text: it also announces the layer's cutting step to the rest of the
// program, so calling it has an effect beyond the display.
void CD::CModelCurrentStopLayerThreadBrand::update()
{
    UEPI::IStopLayer* layer = m_design->getCurrentStopLayer();
    UEPI::IThreadData* thread = modelsThreadOf(layer);
    modelsCopyThreadText(m_text, thread != nullptr ? thread->getBrand() : nullptr);
    // A layer without a thread, or with an empty brand, announces nothing, and the last announced
    // step stays in force.
    if (m_text[0] != '\0') {
        announceCuttingTool(getCutStepNumber(layer));
    }
    notifyObservers();
}

// Sends the step as a change of kUseCuttingToolParameter. A step other than 0 is sent on each
// call, even when it repeats the last one.
void CD::CModelCurrentStopLayerThreadBrand::announceCuttingTool(std::int32_t step)
{
    // An ordinary layer switches the tool off once; further ordinary layers say nothing.
    std::int32_t announced = 0;
    // The last announced value decides whether 0 is news. After step 2 an ordinary layer sends 0;
    // once the value reads 0, the next ordinary layer returns here. If no value can be read, the 0
    // is sent, so that the state becomes known.
    if (step == 0 && readLastLong(kUseCuttingToolParameter, announced) && announced <= 0) {
        return;
    }
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(PARI::ParameterConstPtr(
        new PARI::CParameter(kUseCuttingToolParameter, PARI::VariantPtr(new PARI::CVariant(step)))));
}

// ---- flag models ----

CD::CModelCanDeleteSelectedDesign::CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// Enabled and visible ask the same question, so a control bound to this model disappears when
// deletion is not possible and does not stay behind greyed out.
bool CD::CModelCanDeleteSelectedDesign::isEnabled()
{
    return m_design->canDeleteSelectedDesign();
}

bool CD::CModelCanDeleteSelectedDesign::isVisible()
{
    return m_design->canDeleteSelectedDesign();
}

CD::CModelCanCloneSelectedDesign::CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelCanCloneSelectedDesign::isEnabled()
{
    return m_design->canCloneSelectedDesign();
}

bool CD::CModelCanCloneSelectedDesign::isVisible()
{
    return m_design->canCloneSelectedDesign();
}

CD::CModelHasMultipleStopLayers::CModelHasMultipleStopLayers(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelHasMultipleStopLayers::isEnabled()
{
    // One layer leaves nothing to step through, so the flag needs at least two.
    return m_design->getStopLayerCount() > 1;
}

bool CD::CModelHasMultipleStopLayers::isVisible()
{
    return m_design->getStopLayerCount() > 1;
}

CD::CModelHasDesign::CModelHasDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

bool CD::CModelHasDesign::isVisible()
{
    return !m_design->isEmpty();
}

CD::CModelCurrentStopLayerThreadColor::CModelCurrentStopLayerThreadColor(CUICEbyCombinedDesign* design)
    : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelCurrentStopLayerThreadColor::~CModelCurrentStopLayerThreadColor()
{
    modelsRelease(m_swatch);
}

// Makes the provider on the first call and brings its colours up to date on every call. The same
// object is returned each time, so whoever holds it sees the new colour without fetching another
// provider.
UIF::CUIFColorBitmapProvider* CD::CModelCurrentStopLayerThreadColor::swatch()
{
    if (m_swatch == nullptr) {
        m_swatch = new UIF::CUIFColorBitmapProvider;
        // This reference keeps the swatch alive between requests; the destructor gives it back.
        m_swatch->addRef();
    }
    // Without a current stop layer the swatch keeps the colours it had.
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getCurrentStopLayer());
    if (thread != nullptr) {
        m_swatch->setFillColor(UIF::CUIFColor(thread->getRed(), thread->getGreen(), thread->getBlue(), 0));
        m_swatch->setLineColor(UIF::CUIFColor(0, 0, 0, 0));
        m_swatch->setPlacement(UIF::CUIFPlacement(1, 0, 1, 0, true));
        m_swatch->setSize(kModelsSwatchSide, kModelsSwatchSide);
    }
    return m_swatch;
}

UIF::IUIFBitmapProvider* CD::CModelCurrentStopLayerThreadColor::getBitmapProvider()
{
    return swatch();
}

void CD::CModelCurrentStopLayerThreadColor::update()
{
    // Called for its side effect: the colour has to be in the provider before the observers are
    // told to look at it.
    swatch();
    notifyObservers();
}

// ---- design selector ----

CD::CModelDesignSelector::CModelDesignSelector(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
    // Made at once and not on demand, because update() notifies it without a null test.
    m_isLettering = new CModelIsLetteringDesign(design);
    m_isLettering->addRef();
}

CD::CModelDesignSelector::~CModelDesignSelector()
{
    modelsRelease(m_textProvider);
    modelsRelease(m_isLettering);
}

float CD::CModelDesignSelector::getValue()
{
    return static_cast<float>(m_design->getSelectedDesignIndex());
}

// The range starts at -1, the value that selects the whole combination; single designs count from
// 0.
float CD::CModelDesignSelector::getMinimum()
{
    return -1.0F;
}

// With three designs the range is -1 to 2. With none it shrinks to -1 alone, so the maximum does
// not fall below the minimum.
float CD::CModelDesignSelector::getMaximum()
{
    return static_cast<float>(m_design->getDesignCount() - 1);
}

void CD::CModelDesignSelector::setValue(float value)
{
    // The cast cuts towards zero, so the value should be a whole number: -1 stays -1, but -0.5
    // would select design 0.
    m_design->selectDesign(static_cast<std::int32_t>(value));
}

// Selected here means that no single design is chosen and the selection covers the combination.
bool CD::CModelDesignSelector::isSelected()
{
    return m_design->getSelectedDesignIndex() < 0;
}

bool CD::CModelDesignSelector::isVisible()
{
    // With a single design, choosing it or the combination comes to the same thing, so the
    // selector shows from two designs on.
    return m_design->getDesignCount() > 1;
}

UIF::IUIFTextProvider* CD::CModelDesignSelector::getTextProvider()
{
    return modelsBufferProvider(m_textProvider, m_text);
}

void CD::CModelDesignSelector::update()
{
    const std::int32_t index = m_design->getSelectedDesignIndex();
    if (index == -1) {
        m_text[0] = '\0';
    } else {
        // Indices count from 0 and the display from 1: the first design, index 0, reads "1". The
        // whole combination has no number and leaves the text empty.
        std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(index + 1));
    }
    notifyObservers();
    // Whether the selected design is a lettering changes with the selection, so the sub-model's
    // observers are told along with this model's own.
    m_isLettering->notifyObservers();
}

CD::CModelDesignSelector::CModelIsLetteringDesign::CModelIsLetteringDesign(CUICEbyCombinedDesign* design)
    : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// Lettering data is what tells a lettering from a stitched design, so its presence decides, not
// the name or the way the design was loaded.
bool CD::CModelDesignSelector::CModelIsLetteringDesign::isVisible()
{
    UEPI::IDesign* selected = m_design->getSelectedDesign();
    return selected != nullptr && selected->getLetteringData() != nullptr;
}

// ---- stop-layer selector ----

CD::CModelStopLayerSelector::CModelStopLayerSelector(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerSelector::~CModelStopLayerSelector()
{
    modelsRelease(m_textProvider);
    modelsRelease(m_typeModel);
    modelsRelease(m_brightModel);
}

float CD::CModelStopLayerSelector::getValue()
{
    return static_cast<float>(m_design->getCurrentStopLayerIndex());
}

float CD::CModelStopLayerSelector::getMinimum()
{
    return 0.0F;
}

float CD::CModelStopLayerSelector::getMaximum()
{
    return static_cast<float>(m_design->getStopLayerCount() - 1);
}

void CD::CModelStopLayerSelector::setValue(float value)
{
    m_design->selectStopLayer(static_cast<std::int32_t>(value));
}

bool CD::CModelStopLayerSelector::isSelected()
{
    return false;
}

bool CD::CModelStopLayerSelector::isVisible()
{
    return true;
}

// Makes a new entry on each call and keeps no pointer to it; no reference is taken here, so its
// lifetime lies with the caller.
UIF::CUIFPresentationModel* CD::CModelStopLayerSelector::entryForValue(float value)
{
    return new CModelColor(m_design, static_cast<std::int32_t>(value));
}

UIF::IUIFTextProvider* CD::CModelStopLayerSelector::getTextProvider()
{
    // Built once per stop-layer change (onStopLayerChanged empties it).
    if (m_text[0] == '\0') {
        const int current = static_cast<int>(m_design->getCurrentStopLayerIndex()) + 1;
        // Layer index 2 of 7 reads "3" while designs are edited and "3/7" otherwise. The text also
        // depends on s_designEditing, so a switch of that flag is taken up after the next
        // onStopLayerChanged().
        if (s_designEditing) {
            std::snprintf(m_text, sizeof m_text, "%d", current);
        } else {
            std::snprintf(m_text, sizeof m_text, "%d/%d", current, static_cast<int>(m_design->getStopLayerCount()));
        }
    }
    return modelsBufferProvider(m_textProvider, m_text);
}

// To be called when the current layer, the number of layers or a thread changes, as adding basting
// stitches and setting a thread do. The argument makes no difference here.
void CD::CModelStopLayerSelector::onStopLayerChanged(bool /*contentChanged*/)
{
    // Emptied before anyone is notified: an observer that asks for the text during its
    // notification must find it due for rebuilding.
    m_text[0] = '\0';
    // The sub-models exist only once they have been asked for; before that they have no observers
    // to tell.
    if (m_typeModel != nullptr) {
        m_typeModel->notifyObservers();
    }
    if (m_brightModel != nullptr) {
        m_brightModel->notifyObservers();
    }
    notifyObservers();
}

// Made on the first request and then shared, so that all who ask observe the same object that
// onStopLayerChanged() notifies.
CD::CModelStopLayerSelector::CModelStopLayerType* CD::CModelStopLayerSelector::getModelStopLayerType()
{
    if (m_typeModel == nullptr) {
        m_typeModel = new CModelStopLayerType(m_design);
        m_typeModel->addRef();
    }
    return m_typeModel;
}

CD::CModelStopLayerSelector::CModelBrightColor* CD::CModelStopLayerSelector::getModelBrightColor()
{
    if (m_brightModel == nullptr) {
        m_brightModel = new CModelBrightColor(m_design);
        m_brightModel->addRef();
    }
    return m_brightModel;
}

CD::CModelStopLayerSelector::CModelColor::CModelColor(CUICEbyCombinedDesign* design, std::int32_t index)
    : m_design(design), m_index(index)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerSelector::CModelColor::~CModelColor()
{
    modelsRelease(m_textProvider);
}

// The value is the type of this entry's layer, not its index, so a widget can choose a picture by
// it. The range ends at kLayerStoneSS16, which must stay the highest type.
float CD::CModelStopLayerSelector::CModelColor::getValue()
{
    return static_cast<float>(getStopLayerType(m_design->getStopLayerAt(m_index)));
}

float CD::CModelStopLayerSelector::CModelColor::getMinimum()
{
    return 0.0F;
}

float CD::CModelStopLayerSelector::CModelColor::getMaximum()
{
    return static_cast<float>(kLayerStoneSS16);
}

// Compared with the design on each request, so the mark moves with the current layer and the entry
// stores no state for it.
bool CD::CModelStopLayerSelector::CModelColor::isSelected()
{
    return m_design->getCurrentStopLayerIndex() == m_index;
}

bool CD::CModelStopLayerSelector::CModelColor::isVisible()
{
    return true;
}

// Unlike the swatch of the current thread, this provider is made anew on each call and not kept,
// so the entry has nothing to update when its thread changes. Fill and line share one colour,
// which leaves no visible edge.
UIF::IUIFBitmapProvider* CD::CModelStopLayerSelector::CModelColor::getBitmapProvider()
{
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getStopLayerAt(m_index));
    if (thread == nullptr) {
        return nullptr;
    }
    const UIF::CUIFColor colour(thread->getRed(), thread->getGreen(), thread->getBlue(), 0);
    return new UIF::CUIFColorBitmapProvider(colour, colour, UIF::CUIFPlacement());
}

UIF::IUIFTextProvider* CD::CModelStopLayerSelector::CModelColor::getCaptionProvider()
{
    // The caption carries the number only while designs are edited, when the main text is taken up
    // by brand, code and time. Otherwise the main text is the number itself and a caption would
    // repeat it.
    if (!s_designEditing) {
        return nullptr;
    }
    // Twelve characters hold the longest 32-bit number, "-2147483648", and its terminator.
    char number[12];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(m_index + 1));
    // The buffer ends with this method, so the flag is true here, where providers over a member
    // buffer pass false.
    return new UIF::CUIFSimpleTextProvider(number, true);
}

// Writes the text afresh on each request, so a changed thread, stitch count or speed shows without
// a notification to this entry. A layer without a thread has no text in either mode.
UIF::IUIFTextProvider* CD::CModelStopLayerSelector::CModelColor::getTextProvider()
{
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getStopLayerAt(m_index));
    if (thread == nullptr) {
        return nullptr;
    }
    if (s_designEditing) {
        // Stitches divided by stitches per minute, cut to whole minutes and raised to at least 1:
        // at a speed of 800, 2400 stitches give 3, and 500 give 0 and so show as 1.
        const std::int32_t minutes =
            std::max<std::int32_t>(1, m_design->getStopLayerStitchCount(m_index) / getStitchingSpeed());
        std::snprintf(m_text, sizeof m_text, "%s\n%s / %d %s", thread->getBrand() != nullptr ? thread->getBrand() : "",
                      thread->getNumber() != nullptr ? thread->getNumber() : "", static_cast<int>(minutes),
                      UICUtil::CUIBitmapStreamFactory::languageText(CUICEbyControl::kMinutesText));
    } else {
        std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_index + 1));
    }
    return modelsBufferProvider(m_textProvider, m_text);
}

// The entry's texts lie on its swatch in both modes (the swatch fills the entry), so their colour
// follows the swatch's in both; the frame, which marks the current layer, takes it only while
// designs are edited.
void CD::CModelStopLayerSelector::CModelColor::prepareWidget(UIF::CUIFWidget* widget)
{
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getStopLayerAt(m_index));
    UIF::CUIFVisualAspect* aspect = widget != nullptr ? widget->getOwnCurrentVisualAspect() : nullptr;
    // Without an aspect there is nothing to colour, and without a thread there is no swatch to
    // stand out from; the widget then keeps its colours.
    if (aspect == nullptr || thread == nullptr) {
        return;
    }
    const std::uint8_t level =
        UIF::CUIFColor::readableTextLevel(thread->getRed(), thread->getGreen(), thread->getBlue());
    // A frame colour that is not set is left so; setting it here would give a frame to a widget
    // that has none.
    if (s_designEditing && aspect->frameColor().isSet()) {
        aspect->frameColor().setRgb(level, level, level);
    }
    // Either text may be absent, so each is tested on its own; both take the same grey level.
    for (UIF::CUIFTextDescriptor* text : {aspect->existingText(), aspect->existingText2()}) {
        if (text != nullptr) {
            text->getColor().setRgb(level, level, level);
        }
    }
}

bool CD::CModelStopLayerSelector::CModelColor::isBright(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    // The bytes are added as int, so the sum can reach 765 without wrapping. 150, 150, 150 makes
    // 450 and is not bright; 151, 150, 150 makes 451 and is.
    return red + green + blue >= kModelsBrightSum;
}

CD::CModelStopLayerSelector::CModelStopLayerType::CModelStopLayerType(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getValue()
{
    return static_cast<float>(getStopLayerType(m_design->getCurrentStopLayer()));
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getMinimum()
{
    return 0.0F;
}

float CD::CModelStopLayerSelector::CModelStopLayerType::getMaximum()
{
    return static_cast<float>(kLayerStoneSS16);
}

CD::CModelStopLayerSelector::CModelBrightColor::CModelBrightColor(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelStopLayerSelector::CModelBrightColor::getValue()
{
    // No current layer or no thread counts as dark, the same 0 that a dark thread gives.
    UEPI::IThreadData* thread = modelsThreadOf(m_design->getCurrentStopLayer());
    return thread != nullptr && CModelColor::isBright(thread->getRed(), thread->getGreen(), thread->getBlue()) ? 1.0F
                                                                                                               : 0.0F;
}

float CD::CModelStopLayerSelector::CModelBrightColor::getMinimum()
{
    return 0.0F;
}

float CD::CModelStopLayerSelector::CModelBrightColor::getMaximum()
{
    return 1.0F;
}

// ---- modes ----

CD::CModelStopLayerMode::CModelStopLayerMode(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CD::CModelStopLayerMode::~CModelStopLayerMode()
{
    modelsRelease(m_textProvider);
}

float CD::CModelStopLayerMode::getValue()
{
    return m_design->isStopLayerMode() ? 1.0F : 0.0F;
}

float CD::CModelStopLayerMode::getMinimum()
{
    return 0.0F;
}

float CD::CModelStopLayerMode::getMaximum()
{
    return 1.0F;
}

void CD::CModelStopLayerMode::setValue(float value)
{
    // Any value above zero turns the mode on, zero and below turn it off. The design keeps the
    // state, so getValue() and isSelected() report what it accepted, not what was asked for.
    m_design->setStopLayerMode(value > 0.0F);
}

bool CD::CModelStopLayerMode::isSelected()
{
    return m_design->isStopLayerMode();
}

bool CD::CModelStopLayerMode::isVisible()
{
    return true;
}

UIF::IUIFTextProvider* CD::CModelStopLayerMode::getTextProvider()
{
    // Returns the buffer as update() last left it; the layer count is not read again here.
    return modelsBufferProvider(m_textProvider, m_text);
}

// Has to be called whenever the number of layers changes, as it is after basting stitches are
// added, or the old count stays on display.
void CD::CModelStopLayerMode::update()
{
    std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(m_design->getStopLayerCount()));
    notifyObservers();
}

CD::CModelHoopPosMode::CModelHoopPosMode(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

float CD::CModelHoopPosMode::getValue()
{
    return m_design->isHoopPosMode() ? 1.0F : 0.0F;
}

float CD::CModelHoopPosMode::getMinimum()
{
    return 0.0F;
}

float CD::CModelHoopPosMode::getMaximum()
{
    return 1.0F;
}

void CD::CModelHoopPosMode::setValue(float value)
{
    // As with the stop-layer mode, the design owns the state and anything above zero switches it
    // on.
    m_design->setHoopPosMode(value > 0.0F);
}

bool CD::CModelHoopPosMode::isSelected()
{
    return m_design->isHoopPosMode();
}

bool CD::CModelHoopPosMode::isVisible()
{
    return true;
}

// ---- actions ----

CD::CActionDeleteSelectedDesign::CActionDeleteSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionDeleteSelectedDesign::execute(float /*argument*/)
{
    // The design checks again whether deletion is allowed and asks for confirmation, so running
    // this action does not mean that a design is gone afterwards.
    m_design->deleteSelectedDesign();
}

CD::CActionCloneSelectedDesign::CActionCloneSelectedDesign(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionCloneSelectedDesign::execute(float /*argument*/)
{
    // The design does nothing when cloning is not allowed; otherwise the copy is the selected
    // design afterwards, so running the action twice copies the copy.
    m_design->cloneSelectedDesign();
}

} // namespace UICEby
