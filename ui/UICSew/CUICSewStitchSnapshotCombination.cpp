/*
 * Keeps the stitch previews of a whole combination in step with incoming stitch messages and
 * sewing parameters, and lets screens select, drag, scroll and remove its patterns. A stitch
 * message fills the pattern list, which is laid out end to end and then announced to observers;
 * parameter messages move the selection and the highlighted segment, repetition and stitch. Touch
 * actions turn pen pixels back into stitch coordinates and send the result out as parameter
 * requests. The small nested models hold no patterns: they read and write the combination through
 * a plain pointer, so they are usable only while it lives. Two of them are made in create(), two
 * on first request.
 */
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"

#include "ui/UICSew/CUICSewStitchView.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "io/PDCI/CMsgPDCPointingStateChanged.h"
#include "messaging/MSBI/CMsgSewRemovePatternFromCombination.h"
#include "messaging/MSBI/CMsgSewStitchSnapShot.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"

#include <algorithm>
#include <cmath>

namespace UICSew {

namespace {
// The ids the combination follows.
constexpr std::uint16_t kCombinationSubscribed[] = {
    CUICSewStitchSnapshotCombination::kElementPatternIndex, CUICSewStitchSnapshotCombination::kElementSegmentIndex,
    CUICSewStitchSnapshotCombination::kElementPointerIndex, CUICSewStitchSnapshotCombination::kPresserFootWidthRange,
    CUICSewStitchSnapshotCombination::kMachineRangeX,       CUICSewStitchSnapshotCombination::kSegmentCurrentRepetition,
    CUICSewStitchSnapshotCombination::kMultiPatternMove,    CUICSewStitchSnapshotCombination::kAllowedNeedleBarRange};

// A null parameter gives a null value, so callers need to test only the value.
PARI::VariantConstPtr combinationValue(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    return parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
}

// Takes this class's own reference on a new object; combinationDrop gives it back.
template <class Counted>
Counted* combinationHeld(Counted* counted)
{
    counted->addRef();
    return counted;
}

// Also nulls the pointer, so a second drop does nothing and later null checks see the object as
// gone.
template <class Counted>
void combinationDrop(Counted*& counted)
{
    if (counted != nullptr) {
        counted->release();
        counted = nullptr;
    }
}
} // namespace

// ---- nested models and actions ----

CUICSewStitchSnapshotCombination::CModelPatternPosition::CModelPatternPosition(
    CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

float CUICSewStitchSnapshotCombination::CModelPatternPosition::getMaximum()
{
    return m_combination->getMaximum();
}

// Position -1 stands for "all patterns", so it is offered only when there is a pattern. Three
// patterns give the range -1 to 2; an empty combination gives 0 to -1, a range with no position in
// it.
float CUICSewStitchSnapshotCombination::CModelPatternPosition::getMinimum()
{
    return m_combination->getMaximum() >= 0.0f ? -1.0f : 0.0f;
}

// "All selected" is stored as selection 0 plus a flag, so only the value 0 can be turned into -1
// here.
float CUICSewStitchSnapshotCombination::CModelPatternPosition::getValue()
{
    const float value = m_combination->getValue();
    return value == 0.0f && m_combination->isAllSelected() ? -1.0f : value;
}

void CUICSewStitchSnapshotCombination::CModelPatternPosition::setValue(float value)
{
    // The order differs in the two branches on purpose. Selecting position 0 clears the
    // all-selected flag when the selection moves, so the flag is raised afterwards.
    if (value < 0.0f) {
        m_combination->setValue(0.0f);
        m_combination->setAllSelected(true);
    } else {
        // The flag is cleared separately because the combination's setValue returns early for an
        // unchanged position. Going from "all" to the first pattern is 0 to 0, and without this
        // line the flag would stay up.
        m_combination->setAllSelected(false);
        m_combination->setValue(value);
    }
}

CUICSewStitchSnapshotCombination::CModelSelectedPattern::CModelSelectedPattern(
    CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

// Looked up afresh at each call, so the model follows the selection without holding a pattern.
// With nothing found, the methods below answer null, a value of -1 and the empty range 0 to -1,
// and setValue does nothing.
CUICSewStitchSnapshotPattern* CUICSewStitchSnapshotCombination::CModelSelectedPattern::selected() const
{
    return m_combination->findPattern(static_cast<std::int32_t>(m_combination->getValue()));
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshotCombination::CModelSelectedPattern::getBitmapProvider()
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->getBitmapProvider() : nullptr;
}

UIF::IUIFTextProvider* CUICSewStitchSnapshotCombination::CModelSelectedPattern::getTextProvider()
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->getTextProvider() : nullptr;
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::getMaximum()
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->getMaximum() : -1.0f;
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::getMinimum()
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->getMinimum() : 0.0f;
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotCombination::CModelSelectedPattern::entryForValue(float value)
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->entryForValue(value) : nullptr;
}

float CUICSewStitchSnapshotCombination::CModelSelectedPattern::getValue()
{
    CUICSewStitchSnapshotPattern* pattern = selected();
    return pattern != nullptr ? pattern->getValue() : -1.0f;
}

void CUICSewStitchSnapshotCombination::CModelSelectedPattern::setValue(float value)
{
    if (CUICSewStitchSnapshotPattern* pattern = selected()) {
        pattern->setValue(value);
    }
}

CUICSewStitchSnapshotCombination::CModelRealPatternPosition::CModelRealPatternPosition(
    CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

// Counts only patterns drawn as stitches; those shown as icons are passed over. Without a stitched
// pattern the result is -1.
float CUICSewStitchSnapshotCombination::CModelRealPatternPosition::getMaximum()
{
    std::int32_t stitched = 0;
    for (std::size_t position = 0; position < m_combination->getPatternCount(); ++position) {
        stitched += m_combination->patternAt(static_cast<std::int32_t>(position))->isIconPattern() ? 0 : 1;
    }
    return static_cast<float>(stitched - 1);
}

// Turns the list position into a position among the stitched patterns. With stitched, icon,
// stitched and selection 2, two are counted and the value is 1. If an icon pattern is selected,
// the value is that of the stitched pattern before it, or -1 if there is none.
float CUICSewStitchSnapshotCombination::CModelRealPatternPosition::getValue()
{
    const auto selected = static_cast<std::int32_t>(m_combination->getValue());
    std::int32_t stitched = 0;
    for (std::int32_t position = 0; position <= selected; ++position) {
        CUICSewStitchSnapshotPattern* pattern = m_combination->patternAt(position);
        stitched += pattern != nullptr && !pattern->isIconPattern() ? 1 : 0;
    }
    return static_cast<float>(stitched - 1);
}

// The reverse of getValue: with stitched, icon, stitched, the value 1 skips the icon and selects
// list position 2.
void CUICSewStitchSnapshotCombination::CModelRealPatternPosition::setValue(float value)
{
    const auto wanted = static_cast<std::int32_t>(value);
    std::int32_t stitched = 0;
    std::int32_t last = -1;
    for (std::size_t position = 0; position < m_combination->getPatternCount(); ++position) {
        if (m_combination->patternAt(static_cast<std::int32_t>(position))->isIconPattern()) {
            continue;
        }
        // Remembered before the comparison, so a value past the end lands on the last stitched
        // pattern. It stays -1 when there are only icons, and the selection is then left alone.
        last = static_cast<std::int32_t>(position);
        if (stitched == wanted) {
            break;
        }
        ++stitched;
    }
    if (last >= 0) {
        m_combination->setValue(static_cast<float>(last));
    }
}

// Follows the combination mode, because leaving it must switch "all patterns" off.
CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::CModelAllPatternsSelected()
{
    registerParameter(kModeIsCombination, true);
}

CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::~CModelAllPatternsSelected()
{
    registerAllParameters(false);
}

// Notifies even when the state stays the same. The combination is itself an observer of this model
// once it has handed it out.
void CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::setValue(float value)
{
    m_on = value > 0.0f;
    notifyObservers();
}

void CUICSewStitchSnapshotCombination::CModelAllPatternsSelected::onMsgPARParameterChanged(
    PARI::CMsgPARParameterChanged* message)
{
    const PARI::VariantConstPtr value = combinationValue(message->getParameter());
    // Only a scalar 0 switches the model off; entering combination mode does not switch it on.
    if (!value.isNull() && value->isScalar() && value->getLong() == 0) {
        m_on = false;
        notifyObservers();
    }
}

CUICSewStitchSnapshotCombination::CActionKeepRecentBalancedSegments::CActionKeepRecentBalancedSegments(
    CUICSewStitchSnapshotCombination* combination, bool keep)
    : m_combination(combination), m_keep(keep)
{
    TCSI_ASSERT(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionKeepRecentBalancedSegments::execute(float)
{
    m_combination->keepRecentBalancedSegments(m_keep);
}

CUICSewStitchSnapshotCombination::CActionSelectPattern::CActionSelectPattern(
    CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionSelectPattern::run(UIF::CUIFWidget* sender, std::int16_t x,
                                                                 std::int16_t y)
{
    m_combination->selectPatternAt(sender, x, y);
}

CUICSewStitchSnapshotCombination::CActionMovePattern::CActionMovePattern(CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

// Acts only while the pen is down. The step is measured from the last pen position, which
// selectPatternAt records first and each move then renews.
void CUICSewStitchSnapshotCombination::CActionMovePattern::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y)
{
    if (PDCI::CMsgPDCPointingStateChanged::isPressed()) {
        m_combination->movePattern(sender, x, y);
    }
}

CUICSewStitchSnapshotCombination::CActionMoveCombi::CActionMoveCombi(CUICSewStitchSnapshotCombination* combination)
    : m_combination(combination)
{
    TCSI_ASSERT(combination != nullptr);
}

void CUICSewStitchSnapshotCombination::CActionMoveCombi::run(UIF::CUIFWidget*, const UIF::CUIFPenPosition& position)
{
    if (position.pressed != 0) {
        m_combination->moveCombi(position.dy);
    }
}

// ---- the combination ----

CUICSewStitchSnapshotCombination::CUICSewStitchSnapshotCombination(FwThread* thread)
    : UICI::IUIReactiveAndMsgHandler(thread)
{
    // This can call notify() before create() has made any model, which is why notifyPositionModels
    // checks each model for null.
    updateStitchWidthRange();
}

// Models may still be held by widgets, so only this class's own references are given back here.
CUICSewStitchSnapshotCombination::~CUICSewStitchSnapshotCombination()
{
    releasePatterns();
    combinationDrop(m_positionModel);
    combinationDrop(m_selectedPatternModel);
    combinationDrop(m_realPositionModel);
    if (m_allPatternsModel != nullptr) {
        // Unsubscribed before the reference is dropped: if someone else keeps the model alive, it
        // must not notify a combination that is gone.
        m_allPatternsModel->removeObserver(this);
        combinationDrop(m_allPatternsModel);
    }
}

// The combination holds one reference on itself until terminate() gives it back. The two models
// made here are used without a null check in the parameter handler, so create() must run before
// parameter messages arrive.
bool CUICSewStitchSnapshotCombination::create()
{
    UIF::CUIFValueModel::addRef();
    m_positionModel = combinationHeld(new CModelPatternPosition(this));
    m_selectedPatternModel = combinationHeld(new CModelSelectedPattern(this));
    return true;
}

void CUICSewStitchSnapshotCombination::terminate()
{
    UIF::CUIFValueModel::release();
}

void CUICSewStitchSnapshotCombination::destroySelf()
{
    UICI::IUIReactive::terminate();
}

void CUICSewStitchSnapshotCombination::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    setAccepted(kMsgSewStitchSnapShot, true);
    for (std::uint16_t id : kCombinationSubscribed) {
        registerParameter(id, true);
    }
    // The width is worked out again, since the range parameters may have changed since
    // construction.
    updateStitchWidthRange();
    handle.reset();
}

void CUICSewStitchSnapshotCombination::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Clears while the combination is still subscribed, then drops the parameters and lets the
    // token go last.
    clear();
    registerAllParameters(false);
    handle.reset();
}

void CUICSewStitchSnapshotCombination::onMsgSewStitchSnapShot(const MSBI::CMsgSewStitchSnapShot& message)
{
    update(message.getStitches().get(), message.isComplete());
}

void CUICSewStitchSnapshotCombination::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    const PARI::VariantConstPtr value = combinationValue(parameter);
    const bool number = !value.isNull() && value->isNumeric();
    switch (parameter->getId()) {
    case kElementPatternIndex: {
        // A missing or non-numeric index counts as "no pattern selected". The field is set
        // directly and nothing is sent, so a change that comes from outside is not echoed as a new
        // request.
        const std::int32_t selected = number ? value->getLong() : -1;
        if (selected != m_selectedPattern) {
            m_selectedPattern = selected;
            UIF::CUIFValueModel::notifyObservers();
            notifyPositionModels(true);
        }
        break;
    }
    case kElementSegmentIndex:
    case kSegmentCurrentRepetition: {
        // Both parameters are handled alike, so the reference picks the field to compare and set.
        // Unlike the pattern index, a non-numeric value here leaves the field as it was.
        std::int32_t& field = parameter->getId() == kElementSegmentIndex ? m_currentSegment : m_currentRepetition;
        if (number && value->getLong() != field) {
            field = value->getLong();
            UIF::CUIFValueModel::notifyObservers();
            m_selectedPatternModel->notifyObservers();
        }
        break;
    }
    case kElementPointerIndex:
        // The stitch number is the third element of the vector, so shorter vectors are ignored.
        if (!value.isNull() && value->isLongVector() && value->getLongVector().size() > 2 &&
            value->getLongVector()[2] != m_pointerStitch) {
            m_pointerStitch = value->getLongVector()[2];
            UIF::CUIFValueModel::notifyObservers();
            m_selectedPatternModel->notifyObservers();
        }
        break;
    // Nothing is stored for these two; the observers are only told to refresh.
    case kAllowedNeedleBarRange:
    case kMultiPatternMove:
        UIF::CUIFValueModel::notifyObservers();
        m_selectedPatternModel->notifyObservers();
        break;
    case kMachineRangeX:
    case kPresserFootWidthRange:
        if (!value.isNull()) {
            updateStitchWidthRange();
        }
        break;
    default:
        break;
    }
}

// Tolerates missing models: the real-position model exists only once a screen has asked for it.
// setValue passes false because it notifies the selected-pattern model itself at a later point.
void CUICSewStitchSnapshotCombination::notifyPositionModels(bool selectedPattern)
{
    if (m_positionModel != nullptr) {
        m_positionModel->notifyObservers();
    }
    if (m_realPositionModel != nullptr) {
        m_realPositionModel->notifyObservers();
    }
    if (selectedPattern && m_selectedPatternModel != nullptr) {
        m_selectedPatternModel->notifyObservers();
    }
}

void CUICSewStitchSnapshotCombination::releasePatterns()
{
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        pattern->release();
    }
    m_patterns.clear();
}

// A complete message replaces the list. A partial one updates patterns whose index is already
// known, appends unknown ones and leaves those it does not mention in place.
void CUICSewStitchSnapshotCombination::update(const MSBI::CSewCombinationStitches* stitches, bool complete)
{
    TCSI_ASSERT(stitches != nullptr);
    if (complete) {
        releasePatterns();
    }
    stitches->getStartPosition(m_startX, m_startY);
    MSBI::CSewCombinationStitches::PatternIterator iterator;
    stitches->getFirstPattern(iterator);
    MSBI::CSewCombinationStitches::PatternPtr data;
    while (stitches->getNextPattern(iterator, data)) {
        if (CUICSewStitchSnapshotPattern* pattern = findPattern(data->getPatternIndex())) {
            pattern->update(data);
        } else {
            m_patterns.push_back(combinationHeld(new CUICSewStitchSnapshotPattern(this, data)));
        }
    }
    // An empty combination has no selection, and -1 matches what getMaximum() gives for it.
    if (m_patterns.empty()) {
        m_selectedPattern = -1;
        m_allSelected = false;
    }
    // Must follow the loop, since each origin depends on the patterns before it, and must come
    // before notify() so that observers read the final positions.
    layoutPatterns();
    notify();
}

// Chains the patterns: the first starts at the combination's start position, and x and y, moved on
// by advance(), become the origin of the next. List order is therefore sewing order here.
void CUICSewStitchSnapshotCombination::layoutPatterns()
{
    std::int32_t x = m_startX;
    std::int32_t y = m_startY;
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        pattern->setOrigin(x, y);
        pattern->advance(x, y);
    }
}

// The all-selected flag falls only if the selection stood beyond the first pattern. The list is
// emptied before notify(), so observers already see no patterns.
void CUICSewStitchSnapshotCombination::clear()
{
    if (m_selectedPattern > 0) {
        m_allSelected = false;
    }
    m_selectedPattern = 0;
    releasePatterns();
    notify();
}

// A negative index, or removing the only pattern, clears the whole combination. An index past the
// end is ignored and no message goes out; with an empty list that holds for 0 too, because the
// maximum is then -1.
void CUICSewStitchSnapshotCombination::removePattern(std::int32_t index)
{
    const auto maximum = static_cast<std::int32_t>(getMaximum());
    if (index >= 0 && index > maximum) {
        return;
    }
    if (index < 0 || maximum == 0) {
        clear();
    } else {
        // Keeps the selection on the same pattern when an earlier one goes, and on a valid
        // position when the last one goes. With four patterns and 3 selected, removing 1 or 3
        // gives 2; with 1 selected, removing 1 keeps 1, now the pattern that followed.
        if (m_selectedPattern >= 0 && (m_selectedPattern > index || (m_selectedPattern == index && index == maximum))) {
            --m_selectedPattern;
        }
        CUICSewStitchSnapshotPattern* removed = m_patterns[static_cast<std::size_t>(index)];
        // Taken out of the list before its release, so the list never holds a pattern whose
        // reference has been given back.
        m_patterns.erase(m_patterns.begin() + index);
        removed->release();
        UIF::CUIFValueModel::notifyObservers();
        notifyPositionModels(true);
    }
    // The removal above stands even when no message bus is available. The index goes out as it was
    // passed in, so a negative one still tells the receiver that everything was removed.
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) {
        manager->getMsgBus()->sendMsg(new MSBI::CMsgSewRemovePatternFromCombination(index));
    }
}

// Turns widget pixels into stitch micrometres, in place. With a destination of 100 pixels at
// origin 20, zoom 2 and a source of 8000 from -4000, pen x 120 gives 100 * 8000 / 200 - 4000 = 0.
void CUICSewStitchSnapshotCombination::inverseTransform(const CUICSewStitchMapping& mapping, std::int32_t& x,
                                                        std::int32_t& y)
{
    // The quarter turn of a rotated mapping is not undone.
    const auto scaledX = static_cast<std::int32_t>(static_cast<float>(mapping.getDestExtentX()) * mapping.getZoom());
    const auto scaledY = static_cast<std::int32_t>(static_cast<float>(mapping.getDestExtentY()) * mapping.getZoom());
    // The product is formed in 64 bits because pixels times micrometres can exceed 32 bits. The
    // lower bound of 1 avoids a division by zero for a mapping without extent.
    x = static_cast<std::int32_t>(static_cast<std::int64_t>(x - mapping.getDestOriginX()) * mapping.getSrcExtentX() /
                                  std::max(scaledX, 1)) +
        mapping.getSrcOriginX();
    y = static_cast<std::int32_t>(static_cast<std::int64_t>(y - mapping.getDestOriginY()) * mapping.getSrcExtentY() /
                                  std::max(scaledY, 1)) +
        mapping.getSrcOriginY();
}

// Uses the mapping the preview is drawn with: that of the stitch view registered under the
// widget's bitmap base name, or else a freshly computed one. Any other mapping would make touches
// miss the visible stitches.
void CUICSewStitchSnapshotCombination::touchMapping(UIF::CUIFWidget* widget, CUICSewStitchMapping& mapping)
{
    if (CUICSewStitchView* view = CUICSewStitchView::find(widget->getBitmapBaseName())) {
        mapping = view->getMapping();
    } else {
        mapping = CUICSewStitchMapping();
        computeMapping(widget, mapping);
    }
}

void CUICSewStitchSnapshotCombination::selectPatternAt(UIF::CUIFWidget* widget, std::int16_t x, std::int16_t y)
{
    // Recorded before the search, so a following drag starts from here even if no pattern is hit.
    m_lastPenX = x;
    m_lastPenY = y;
    CUICSewStitchMapping mapping;
    touchMapping(widget, mapping);
    std::int32_t stitchX = x;
    std::int32_t stitchY = y;
    inverseTransform(mapping, stitchX, stitchY);
    const bool strip = (widget->Style() & STYLE_STRIP) != 0;
    for (std::size_t position = 0; position < m_patterns.size(); ++position) {
        CUICSewStitchSnapshotPattern* pattern = m_patterns[position];
        // Icon patterns can be picked only in a widget with the strip style.
        if (pattern->isIconPattern() && !strip) {
            continue;
        }
        std::int32_t minX = 0;
        std::int32_t maxX = 0;
        std::int32_t minY = 0;
        std::int32_t maxY = 0;
        std::vector<CUICSewStitchSnapshotPattern::CVisualStitch> points;
        pattern->buildVisualStitches(0, true, points);
        // A pattern without points has nothing to hit, so it is passed over before its extent is
        // asked for.
        if (points.empty()) {
            continue;
        }
        pattern->getExtent(minX, maxX, minY, maxY, 0, true);
        if (maxX - minX < 200) {
            // A straight seam is hit within 0.2 mm on either side.
            minX -= 200;
            maxX += 200;
        }
        // Where boxes overlap, the first pattern in the list wins. A touch outside them all leaves
        // the selection unchanged.
        if (stitchX >= minX && stitchX <= maxX && stitchY >= minY && stitchY <= maxY) {
            setValue(static_cast<float>(position));
            return;
        }
    }
}

// Converts both pen positions and subtracts, instead of converting the pixel difference, so
// rounding does not add up over a drag. At 8000 micrometres over 300 pixels, pixels 0, 1, 2, 3 map
// to 0, 26, 53, 80: the steps 26, 27, 27 sum to 80, where three single-pixel conversions would
// give 78.
void CUICSewStitchSnapshotCombination::movePattern(UIF::CUIFWidget* widget, std::int16_t x, std::int16_t y)
{
    CUICSewStitchMapping mapping;
    touchMapping(widget, mapping);
    std::int32_t lastX = m_lastPenX;
    std::int32_t lastY = m_lastPenY;
    inverseTransform(mapping, lastX, lastY);
    std::int32_t nowX = x;
    std::int32_t nowY = y;
    inverseTransform(mapping, nowX, nowY);
    const std::int32_t delta[2] = {nowX - lastX, nowY - lastY};
    const std::uint16_t ids[2] = {kChangePatternOffsetX, kChangePatternOffsetY};
    for (int axis = 0; axis < 2; ++axis) {
        if (delta[axis] == 0) {
            continue;
        }
        std::int32_t current = 0;
        std::int32_t request = delta[axis];
        // The parameter takes an absolute offset, so the step is added to the last known value; if
        // there is none, the step alone is sent. An axis that did not move sends nothing.
        if (readLastLong(ids[axis], current)) {
            request += current;
        }
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(ids[axis], request);
    }
    m_lastPenX = x;
    m_lastPenY = y;
}

// Steps accumulate in the scroll offset. Only the combination's own observers are told, as neither
// selection nor patterns change.
void CUICSewStitchSnapshotCombination::moveCombi(std::int32_t y)
{
    m_scrollY += y;
    UIF::CUIFValueModel::notifyObservers();
}

// Chooses the stitch width shared by every preview: the smaller of machine and presser foot range,
// raised to the next of 5.5, 9 or 11 mm. A machine range of -4.5 to 4.5 with a foot of 7 mm gives
// 7, hence 9 mm, stored as 9000 micrometres. Unreadable ranges count as 5.5.
void CUICSewStitchSnapshotCombination::updateStitchWidthRange()
{
    double machine = 5.5;
    const PARI::ParameterConstPtr range = PARI::CMsgPARParameterChanged::getParameter(kMachineRangeX);
    // Checks the parameter and its value at once; only then may its limits be read.
    if (!combinationValue(range).isNull()) {
        const PARI::VariantConstPtr minimum = range->getMinValue();
        const PARI::VariantConstPtr maximum = range->getMaxValue();
        if (!minimum.isNull() && !maximum.isNull() && minimum->isNumeric() && maximum->isNumeric()) {
            machine = maximum->getDouble() - minimum->getDouble();
        }
    }
    double foot = 5.5;
    std::vector<double> footRange;
    // The width is last minus first element, so a single element gives 0 and ends at 5.5 mm.
    if (readLastDoubleVector(kPresserFootWidthRange, footRange) && !footRange.empty()) {
        foot = footRange.back() - footRange.front();
    }
    // Written as a negation so that a NaN is replaced as well as a range of 1 mm or less.
    if (!(machine > 1.0)) {
        machine = 5.5;
    }
    const double width = std::min(machine, foot);
    const double chosen = width <= 5.5 ? 5.5 : (width <= 9.0 ? 9.0 : 11.0);
    const std::int32_t before = CUICSewStitchSnapshot::getStitchWidthRange();
    CUICSewStitchSnapshot::setStitchWidthRange(static_cast<std::int32_t>(chosen * 1000.0));
    // The width is static, so it is compared before and after; observers are told only of a real
    // change.
    if (CUICSewStitchSnapshot::getStitchWidthRange() != before) {
        notify();
    }
}

void CUICSewStitchSnapshotCombination::keepRecentBalancedSegments(bool keep)
{
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        pattern->keepRecentSegments(keep);
    }
}

void CUICSewStitchSnapshotCombination::setAllSelected(bool on)
{
    if (on != m_allSelected) {
        m_allSelected = on;
        notify();
    }
}

// Searches by the index a pattern carries, not by its place in the list as patternAt does. The
// cast to 16 bits turns a selection of -1 into 65535.
CUICSewStitchSnapshotPattern* CUICSewStitchSnapshotCombination::findPattern(std::int32_t index) const
{
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        if (pattern->getPatternIndex() == static_cast<std::uint16_t>(index)) {
            return pattern;
        }
    }
    return nullptr;
}

CUICSewStitchSnapshotPattern* CUICSewStitchSnapshotCombination::patternAt(std::int32_t position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_patterns.size()) {
        return nullptr;
    }
    return m_patterns[static_cast<std::size_t>(position)];
}

// The model is made on first request; until then the answer is false.
bool CUICSewStitchSnapshotCombination::isAllPatternsModelOn() const
{
    return m_allPatternsModel != nullptr && m_allPatternsModel->getValue() > 0.0f;
}

UIF::IUIFActionPosCB* CUICSewStitchSnapshotCombination::createActionSelectPattern()
{
    return new CActionSelectPattern(this);
}

UIF::IUIFActionPosCB* CUICSewStitchSnapshotCombination::createActionMovePattern()
{
    return new CActionMovePattern(this);
}

UIF::IUIFActionPosCB* CUICSewStitchSnapshotCombination::createActionMoveCombi()
{
    return new CActionMoveCombi(this);
}

UICI::IUIAction* CUICSewStitchSnapshotCombination::createActionKeepRecentBalancedSegments(bool keep)
{
    return new CActionKeepRecentBalancedSegments(this, keep);
}

UIF::CUIFValueModel* CUICSewStitchSnapshotCombination::getModelRealPatternPosition()
{
    if (m_realPositionModel == nullptr) {
        m_realPositionModel = combinationHeld(new CModelRealPatternPosition(this));
    }
    return m_realPositionModel;
}

UIF::CUIFValueModel* CUICSewStitchSnapshotCombination::getModelAllPatternsSelected()
{
    if (m_allPatternsModel == nullptr) {
        m_allPatternsModel = combinationHeld(new CModelAllPatternsSelected());
        m_allPatternsModel->addObserver(this);
    }
    return m_allPatternsModel;
}

// The box starts as the start position, so it always contains that point and an empty combination
// gives a box of no size. Each pattern is handed the box so far and can only widen it.
void CUICSewStitchSnapshotCombination::getExtent(std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY,
                                                 std::int32_t& maxY, std::int32_t pointMode, bool singleRepetition)
{
    minX = maxX = m_startX;
    minY = maxY = m_startY;
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        std::int32_t x0 = minX;
        std::int32_t x1 = maxX;
        std::int32_t y0 = minY;
        std::int32_t y1 = maxY;
        pattern->getExtent(x0, x1, y0, y1, pointMode, singleRepetition);
        minX = std::min(minX, x0);
        maxX = std::max(maxX, x1);
        minY = std::min(minY, y0);
        maxY = std::max(maxY, y1);
    }
}

// An unknown pattern index gives 0, 0.
void CUICSewStitchSnapshotCombination::getPointPosition(std::int32_t patternIndex, std::int32_t segmentIndex,
                                                        std::int32_t pointNumber, std::int32_t& x, std::int32_t& y)
{
    x = 0;
    y = 0;
    if (CUICSewStitchSnapshotPattern* pattern = findPattern(patternIndex)) {
        pattern->getPointPosition(patternIndex, segmentIndex, pointNumber, x, y);
    }
}

// One pattern with sideways motion is enough for the whole combination; an empty one gives false.
bool CUICSewStitchSnapshotCombination::hasSidewayMotion()
{
    return std::any_of(m_patterns.begin(), m_patterns.end(),
                       [](CUICSewStitchSnapshotPattern* pattern) { return pattern->hasSidewayMotion(); });
}

void CUICSewStitchSnapshotCombination::notify()
{
    UIF::CUIFValueModel::notifyObservers();
    for (CUICSewStitchSnapshotPattern* pattern : m_patterns) {
        pattern->notify();
    }
    notifyPositionModels(true);
}

UIF::IUIFBitmapProvider* CUICSewStitchSnapshotCombination::getBitmapProvider()
{
    return getDrawer();
}

UIF::IUIFTextProvider* CUICSewStitchSnapshotCombination::getTextProvider()
{
    return getExtentTextProvider();
}

float CUICSewStitchSnapshotCombination::getMaximum()
{
    // The size is made signed before 1 is taken off, so an empty list gives -1 and not a huge
    // unsigned number.
    return static_cast<float>(static_cast<std::int32_t>(m_patterns.size()) - 1);
}

UIF::CUIFPresentationModel* CUICSewStitchSnapshotCombination::entryForValue(float value)
{
    return findPattern(static_cast<std::int32_t>(value));
}

void CUICSewStitchSnapshotCombination::setValue(float value)
{
    // Lowered to the last pattern before the comparison, so that asking again for a position
    // past the end sends no second request.
    const std::int32_t selected = std::min(static_cast<std::int32_t>(value), static_cast<std::int32_t>(getMaximum()));
    if (selected == m_selectedPattern) {
        return;
    }
    m_allSelected = false;
    // State is set before any observer is told, so callbacks read the new selection, and a
    // callback that asks for the same position again returns early above.
    m_selectedPattern = selected;
    UIF::CUIFValueModel::notifyObservers();
    notifyPositionModels(false);
    if (m_allPatternsModel != nullptr) {
        // Picking a single pattern ends the "all patterns" state held in the separate model.
        m_allPatternsModel->setValue(0.0f);
    }
    if (m_selectedPatternModel != nullptr) {
        m_selectedPatternModel->notifyObservers();
    }
    // Sent last, with the field already set. When the parameter change comes back with the same
    // index, the handler finds no difference and the exchange ends there.
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(kElementPatternIndex, m_selectedPattern);
}

} // namespace UICSew
