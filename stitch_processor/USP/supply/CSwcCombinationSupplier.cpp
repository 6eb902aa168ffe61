/*
 * Builds and changes the working combination through named commands to the tree editor and keeps
 * the processor in step with it. To insert a stitch, a catalogue entry is read into the shared
 * tree packer, stored user settings are laid over it, and each pattern is copied out, adjusted and
 * added. Commands work on the editor's current selection, so each edit selects its target first;
 * -1 for pattern, segment and action addresses the combination itself. After inserting, or
 * removing with a callback, the orientation angle is re-evaluated, and the stitch manager loads
 * the combination before the processor is rewound into it.
 */
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/editing/CArgument.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/supply/CPropertyStream.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <limits>
#include <string>

namespace USP {

namespace {

// The TEMP layer, used for value lookups, for the processor's control link and as the target of
// restored settings.
constexpr std::int32_t kSupplierTempLayer = 2;
// The SEW_PATTERN_TYPE value that stopsOrientation takes for a connecting stitch.
constexpr std::int32_t kSupplierConnectingType = 44;

constexpr const char* kSelectFailed = " USP ----> getElementTreeEditor()->applyCommand   failed";
constexpr const char* kRemoveFailed =
    " USP ----> getElementTreeEditor()->applyCommand( \"remove element\", Args, false ) failed";
constexpr const char* kResetFailed = " USP ----> getElementTreeEditor()->applyCommand( \"reset\", Args, false ) failed";
constexpr const char* kAlreadyEmpty = " <<removePatternFromCombination>> failed - the combination is already empty !!!";

IElementTreeEditor* supplierTreeEditor()
{
    return CUspManager::instance()->getElementTreeEditor();
}

// Runs the command on the editor's combination; a refusal is traced when a text is given.
bool applySupplierCommand(const char* name, const ArgumentMap& arguments, const char* failure)
{
    // A missing editor counts as a refused command, so callers need no test of their own.
    IElementTreeEditor* editor = supplierTreeEditor();
    const bool done = editor != nullptr && editor->applyCommand(name, arguments, false);
    if (!done && failure != nullptr) {
        g_trace.line(TCSI::kTraceInfo, failure);
    }
    return done;
}

// The value of the parameter (TEMP with fall-through) as a variant; null without one.
PARI::VariantConstPtr supplierValueOf(const PARI::ParameterConstPtr& parameter)
{
    return PARI::CParameter::hasValue(parameter, kSupplierTempLayer, true)
               ? parameter->getValue(kSupplierTempLayer, true)
               : PARI::VariantConstPtr();
}

// A parameter without a value counts as false, so an absent flag and a cleared flag act alike.
bool supplierIsTrue(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = supplierValueOf(parameter);
    return !value.isNull() && value->getBool();
}

// The raw variants go straight into owning pointers: callers pass newly created objects and must
// neither delete nor reuse them.
PARI::ParameterPtr newSupplierParameter(std::uint16_t id, PARI::CVariant* initial, PARI::CVariant* minimum,
                                        PARI::CVariant* maximum)
{
    PARI::ParameterPtr parameter(
        new PARI::CParameter(id, PARI::VariantPtr(initial), PARI::VariantPtr(minimum), PARI::VariantPtr(maximum)));
    TCSI_ASSERT(!parameter.isNull());
    return parameter;
}

// Starts at 0 within 0 to 360. The remove command is also given such a new parameter, not the
// instance that the combination holds.
PARI::ParameterPtr newSupplierOrientationAngle()
{
    return newSupplierParameter(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE, new PARI::CVariant(0.0f),
                                new PARI::CVariant(0.0f), new PARI::CVariant(360.0f));
}

// A pattern that ends the search for an orientation angle: a connecting stitch or a pattern with
// sideway motion.
bool stopsOrientation(const AElement& pattern)
{
    // A pattern without a type is not a connecting stitch, but it can still stop the search by its
    // sideway motion.
    const PARI::VariantConstPtr type = supplierValueOf(pattern.getProperty(ParamId::SEW_PATTERN_TYPE));
    if (!type.isNull() && type->getLong() == kSupplierConnectingType) {
        return true;
    }
    return supplierIsTrue(pattern.getProperty(ParamId::SEW_PATTERN_HAS_SIDEWAY_MOTION));
}

// Negates the parameter's own TEMP value when it has one.
void negateSupplierTempValue(const PARI::ParameterPtr& parameter)
{
    // A value that would only be found by falling through to another layer is left alone. An own
    // TEMP value of 1.5 becomes -1.5, multiplied as double and stored as float.
    if (parameter.isNull() || !parameter->hasLayerValue(kSupplierTempLayer)) {
        return;
    }
    parameter->setTempValue(static_cast<float>(parameter->getValue(kSupplierTempLayer, false)->getDouble() * -1.0));
}

} // namespace

// Creating a supplier already acts on the shared editor: getEmptyCombination removes the patterns
// of the editor's combination before returning its handle.
CSwcCombinationSupplier::CSwcCombinationSupplier(IStitchManager* stitchManager) : m_stitchManager(stitchManager)
{
    TCSI_ASSERT(m_stitchManager != nullptr);
    if (m_firstCombination.isNull()) {
        m_firstCombination = getEmptyCombination();
    }
    if (m_secondCombination.isNull()) {
        m_secondCombination = getEmptyCombination();
    }
}

CSwcCombinationSupplier::~CSwcCombinationSupplier() = default;

IProcessor* CSwcCombinationSupplier::processor()
{
    return CUspManager::instance()->getProcessor();
}

IElementTreePacker* CSwcCombinationSupplier::packer()
{
    return CUspManager::instance()->getElementTreePacker();
}

CSwcCombinationSupplier::UserCallback* CSwcCombinationSupplier::userCallback() const
{
    return m_stitchManager->getItsIUniversalSewingProcessorUserCB();
}

// Yields -1 when the processor has no current position, because the indices start at -1 and are
// then not filled in.
std::int32_t CSwcCombinationSupplier::currentPatternIndex()
{
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    if (IElementPosition* position = processor()->getCurrentPosition()) {
        position->getPosition(pattern, segment, action);
    }
    return pattern;
}

// The exception is handed to the manager and not touched here afterwards; only without a manager
// is it traced and deleted on the spot.
void CSwcCombinationSupplier::reportDataNotFound(const char* text)
{
    auto* exception = new EXMI::CKVD_DataNotFound(text, 1, 0);
    if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
        manager->onException(exception);
        return;
    }
    g_trace.line(TCSI::kTraceError, "CSwcCombinationSupplier: no exception manager: ", text);
    delete exception;
}

// The caller sets the stream's object id first, since the settings are kept under that id. False
// covers both a missing persistence manager and a failed load.
bool CSwcCombinationSupplier::loadStoredStream(CPropertyStream& stream)
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(stream);
}

bool CSwcCombinationSupplier::storeStream(CPropertyStream& stream)
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr) {
        return false;
    }
    PLAI::CAccessSynch answer;
    persistence->storeObject(stream, &answer);
    // Blocks until the store is answered. The answer object lives on this stack frame, so
    // returning earlier would leave the persistence with a dangling pointer.
    answer.wait();
    return answer.isSuccess();
}

// The selection is state held by the editor, and the following command acts on it. No other
// selection may come between this call and the command it is meant for.
void CSwcCombinationSupplier::selectIndexedElement(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    ArgumentMap arguments;
    putArgument(arguments, "PatternIndex", pattern);
    putArgument(arguments, "SegmentIndex", segment);
    putArgument(arguments, "ActionIndex", action);
    applySupplierCommand("select indexed element", arguments, kSelectFailed);
}

void CSwcCombinationSupplier::applyPropertyCommand(const char* name, const PARI::ParameterPtr& parameter,
                                                   std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    selectIndexedElement(pattern, segment, action);
    ArgumentMap arguments;
    putArgument(arguments, "SelectedProperty", parameter);
    applySupplierCommand(name, arguments, nullptr);
}

void CSwcCombinationSupplier::addProperty(const PARI::ParameterPtr& parameter, std::int32_t pattern,
                                          std::int32_t segment, std::int32_t action)
{
    applyPropertyCommand("add property", parameter, pattern, segment, action);
}

void CSwcCombinationSupplier::removeProperty(const PARI::ParameterPtr& parameter, std::int32_t pattern,
                                             std::int32_t segment, std::int32_t action)
{
    applyPropertyCommand("remove property", parameter, pattern, segment, action);
}

void CSwcCombinationSupplier::removeElement(std::int32_t pattern, std::int32_t segment, std::int32_t action)
{
    selectIndexedElement(pattern, segment, action);
    applySupplierCommand("remove element", ArgumentMap(), kRemoveFailed);
}

void CSwcCombinationSupplier::insertPattern(const ElementPtr& pattern, std::int32_t position)
{
    // The combination is selected because the new pattern becomes its child, at the given
    // position.
    selectIndexedElement(-1, -1, -1);
    ArgumentMap arguments;
    putArgument(arguments, "NewElement", pattern);
    putArgument(arguments, "Position", position);
    applySupplierCommand("add element", arguments, nullptr);
}

// Unlike insertPattern, this also re-evaluates the orientation angle, as the added pattern may be
// one that rules the angle out.
void CSwcCombinationSupplier::addElement(ElementPtr element, std::int32_t position)
{
    insertPattern(element, position);
    updateCombinationProperties();
}

void CSwcCombinationSupplier::removePatterns(std::int32_t lastIndex)
{
    // Runs from the back because removing a child moves the later ones down: with lastIndex 2 it
    // removes 2, 1 and 0, whereas an ascending run would skip patterns. A lastIndex of -1, from a
    // combination without children, removes nothing.
    for (std::int32_t index = lastIndex; index >= 0; --index) {
        removeElement(index, -1, -1);
    }
}

ElementPtr CSwcCombinationSupplier::getEmptyCombination()
{
    g_trace.line(TCSI::kTraceInfo, "CSwcCombiModeCombinationSupplier::getEmptyCombination()");
    resetToEmpty();
    IElementTreeEditor* editor = supplierTreeEditor();
    return editor == nullptr ? ElementPtr() : editor->getCombination();
}

// Empties the editor's combination if there is one and creates one by the reset command only if
// there is none. Both ways end without patterns and then add the repeat count, the mirror flag and
// the orientation angle to the combination itself.
void CSwcCombinationSupplier::resetToEmpty()
{
    IElementTreeEditor* editor = supplierTreeEditor();
    const ElementPtr combination = editor == nullptr ? ElementPtr() : editor->getCombination();
    if (!combination.isNull()) {
        removePatterns(combination->getChildCount() - 1);
    } else {
        applySupplierCommand("reset", ArgumentMap(), kResetFailed);
        // The new combination comes with one pattern.
        removeElement(0, -1, -1);
    }
    // The repeat count starts at 0 and may go up to 9.
    addProperty(newSupplierParameter(ParamId::SEW_COMBINATION_REPEAT_COUNT, new PARI::CVariant(std::int32_t{0}),
                                     new PARI::CVariant(std::int32_t{0}), new PARI::CVariant(std::int32_t{9})),
                -1, -1, -1);
    addProperty(newSupplierParameter(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL, new PARI::CVariant(false),
                                     new PARI::CVariant(false), new PARI::CVariant(true)),
                -1, -1, -1);
    addProperty(newSupplierOrientationAngle(), -1, -1, -1);
}

// Without a combination the title is left as the caller passed it.
void CSwcCombinationSupplier::getCombinationTitle(std::string& title)
{
    const ElementPtr combination = getCombination();
    if (!combination.isNull()) {
        combination->getTitle(title);
    }
}

// Returns 0 when there is no combination.
std::uint16_t CSwcCombinationSupplier::getCombinationId()
{
    const ElementPtr combination = getCombination();
    return combination.isNull() ? 0 : combination->getObjectId();
}

// Hands out a deep copy, so changes to the result do not reach the source tree. When there is no
// child to copy, out is null and the result is false.
bool CSwcCombinationSupplier::copyPattern(const ElementPtr& combination, ElementPtr& out, std::int32_t index)
{
    TCSI_ASSERT(!combination.isNull());
    const ElementPtr child = combination->getChild(index);
    out = child.isNull() ? ElementPtr() : child->makeDeepCopy();
    return !out.isNull();
}

// The false result for an index without a pattern is what ends the loop in loadAndInsertPattern.
bool CSwcCombinationSupplier::extractPattern(IElementTreePacker* treePacker, ElementPtr& out, std::int32_t index)
{
    TCSI_ASSERT(treePacker != nullptr);
    out = treePacker->getPatternCopy(index);
    return !out.isNull();
}

// Keeps one rule: the combination has an orientation angle only while it holds at least one
// pattern and none that stops orientation. With three patterns and a connecting stitch at index 1,
// the loop ends after index 1 and the angle is removed. An empty combination loses the angle too,
// and in addition its repeat count link is set to 0 and the callback is told that the combination
// was cleared.
void CSwcCombinationSupplier::updateCombinationProperties()
{
    const ElementPtr combination = getWorkingCombination();
    if (combination.isNull()) {
        return;
    }
    const std::int32_t count = combination->getChildCount();
    if (count == 0) {
        processor()->setControlLinkValue(
            PARI::ParameterPtr(new PARI::CParameter(ParamId::SEW_COMBINATION_REPEAT_COUNT,
                                                    PARI::VariantPtr(new PARI::CVariant(std::int32_t{0})))),
            true, true, false, kSupplierTempLayer);
    }
    bool stopped = false;
    for (std::int32_t index = 0; index < count && !stopped; ++index) {
        const ElementPtr pattern = combination->getChild(index);
        stopped = !pattern.isNull() && stopsOrientation(*pattern);
    }
    UserCallback* callback = userCallback();
    if (callback != nullptr && count == 0) {
        callback->combinationCleared();
    }
    if (!stopped && count > 0) {
        // An angle that already has a value is kept, so adding a further pattern does not set it
        // back to 0.
        if (!PARI::CParameter::hasValue(combination->getProperty(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE),
                                        kSupplierTempLayer, true)) {
            addProperty(newSupplierOrientationAngle(), -1, -1, -1);
        }
        return;
    }
    // Reached without patterns or with one that stops orientation. The callback gets a parameter
    // that carries just the id, as notice of which one changed.
    removeProperty(newSupplierOrientationAngle(), -1, -1, -1);
    if (callback != nullptr) {
        callback->parameterChanged(
            PARI::ParameterConstPtr(new PARI::CParameter(ParamId::SEW_COMBINATION_ORIENTATION_ANGLE)));
    }
}

// Adjusts a pattern copy before it joins the combination; false means that it is not allowed
// there. The copy may already be changed by then, so the caller drops it. The order matters:
// segment values are lifted to the pattern before mirroring, so that the lifted offset is negated
// as well, and the caller's parameters come last so that they win over everything set before.
bool CSwcCombinationSupplier::preparePatternForInsertion(const ElementPtr& pattern,
                                                         const PARI::ParameterPtr& combinationMaxSpeed, bool mirrored,
                                                         const ParameterList* parameters)
{
    if (!pattern->hasProperty(ParamId::SEW_MAX_SPEED)) {
        // A pattern without its own maximum speed takes a clone of the combination's, so the two
        // do not share one parameter. If the combination has none either, the largest 32-bit
        // integer serves as value and upper limit.
        if (PARI::CParameter::hasValue(combinationMaxSpeed, kSupplierTempLayer, true)) {
            pattern->setProperty(combinationMaxSpeed->clone());
        } else {
            const std::int32_t most = std::numeric_limits<std::int32_t>::max();
            pattern->setProperty(newSupplierParameter(ParamId::SEW_MAX_SPEED, new PARI::CVariant(most),
                                                      new PARI::CVariant(std::int32_t{100}), new PARI::CVariant(most)));
        }
    }
    // The first segment's own TEMP offset and scales become the pattern's.
    const std::uint16_t lifted[3][2] = {{ParamId::SEW_SEGMENT_OFFSET_X, ParamId::SEW_PATTERN_OFFSET_X},
                                        {ParamId::SEW_SEGMENT_SCALE_X, ParamId::SEW_PATTERN_SCALE_X},
                                        {ParamId::SEW_SEGMENT_SCALE_Y, ParamId::SEW_PATTERN_SCALE_Y}};
    for (const auto& pair : lifted) {
        PARI::ParameterPtr segmentValue;
        // Takes the first segment that holds the property, which need not be segment 0.
        for (std::int32_t index = 0; index < pattern->getChildCount() && segmentValue.isNull(); ++index) {
            const ElementPtr segment = pattern->getChild(index);
            segmentValue = segment.isNull() ? PARI::ParameterPtr() : segment->getProperty(pair[0]);
        }
        const PARI::ParameterPtr patternValue = pattern->getProperty(pair[1]);
        // Lifts a value only if the segment has it in its own TEMP layer and the pattern already
        // has a value to replace. If segment 0 lacks SEW_SEGMENT_OFFSET_X and segment 1 holds a
        // TEMP value of 2.5, the pattern's offset becomes 2.5.
        if (PARI::CParameter::hasValue(segmentValue, kSupplierTempLayer, true) &&
            PARI::CParameter::hasValue(patternValue, kSupplierTempLayer, true) &&
            segmentValue->hasLayerValue(kSupplierTempLayer)) {
            // The change goes into a clone, which then replaces the pattern's parameter; the
            // instance held before is not written to.
            const PARI::ParameterPtr replaced = patternValue->clone();
            replaced->setTempValue(segmentValue->getValue(kSupplierTempLayer, false)->getFloat());
            pattern->setProperty(replaced);
        }
    }
    // A pattern that lacks this flag is refused like one whose flag is false.
    if (!supplierIsTrue(pattern->getProperty(ParamId::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE))) {
        return false;
    }
    // Mirroring turns the sign of the horizontal offsets on both levels, the pattern's and its
    // segments'; offsets without an own TEMP value stay as they are.
    if (mirrored) {
        negateSupplierTempValue(pattern->getProperty(ParamId::SEW_PATTERN_OFFSET_X));
        for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
            if (const ElementPtr segment = pattern->getChild(index); !segment.isNull()) {
                negateSupplierTempValue(segment->getProperty(ParamId::SEW_SEGMENT_OFFSET_X));
            }
        }
    }
    // Removed from the pattern and from its segments, since either level can carry the property.
    pattern->removeProperty(ParamId::SEW_BREAK_AT_END);
    for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
        if (const ElementPtr segment = pattern->getChild(index); !segment.isNull()) {
            segment->removeProperty(ParamId::SEW_BREAK_AT_END);
        }
    }
    pattern->appendPatternOffsetProperties();
    if (parameters != nullptr) {
        for (const PARI::ParameterConstPtr& parameter : *parameters) {
            // List entries without a value leave the pattern's own parameter in place. The others
            // replace it by a clone, which keeps the caller's list independent of the tree.
            if (PARI::CParameter::hasValue(parameter, kSupplierTempLayer, true)) {
                pattern->removeProperty(parameter->getId());
                pattern->setProperty(parameter->clone());
            }
        }
    }
    return true;
}

void CSwcCombinationSupplier::loadAndInsertPattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                                                   UserCallback* callback, const ParameterList* parameters)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                 " ******************* CSwcCombinationSupplier::loadAndInsertPattern()");
    // In an empty combination there is no pattern to insert after; -1 makes the first insert
    // position patternIndex + 1 = 0, whatever the caller passed.
    if (isEmpty()) {
        patternIndex = -1;
    }
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    // Fills the shared packer from the catalogue entry. The object id and the patterns used below
    // come from the packer, so this has to succeed first.
    if (entry.isNull() || !entry->readObject(*treePacker)) {
        reportDataNotFound("Selected Stitch not found");
        return;
    }
    CPropertyStream settings;
    settings.setObjectId(treePacker->getObjectId());
    // The settings go into the packer's tree before patterns are copied out of it, so the copies
    // carry them. A stitch without stored settings is inserted as the catalogue has it.
    if (loadStoredStream(settings)) {
        settings.restoreLayer(*treePacker, kSupplierTempLayer);
    }
    ElementPtr combination = getWorkingCombination();
    if (callback != nullptr && !combination.isNull()) {
        const bool mirrored = supplierIsTrue(combination->getProperty(ParamId::SEW_COMBINATION_MIRROR_HORIZONTAL));
        const PARI::ParameterPtr maxSpeed = combination->getProperty(ParamId::SEW_MAX_SPEED);
        ElementPtr pattern;
        // Refused patterns take up no position. With patternIndex 1 and three packed patterns of
        // which the second is refused, the first goes to position 2 and the third to position 3,
        // and patternIndex ends at 3, the last one inserted.
        for (std::int32_t index = 0; extractPattern(treePacker, pattern, index); ++index) {
            if (!preparePatternForInsertion(pattern, maxSpeed, mirrored, parameters)) {
                continue;
            }
            addElement(pattern, patternIndex + 1);
            ++patternIndex;
        }
    }
    // Fetched again, because the editor commands above have changed the tree since the first
    // handle was taken.
    combination = getWorkingCombination();
    if (callback == nullptr || combination.isNull()) {
        return;
    }
    {
        TCSI::CScopedTimeTrace loading(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryOut,
                                       " ============================ CSwcCombinationSupplier::loadAndInsertPattern()  "
                                       "itsIStitchManager->loadNewCombination(pC, aTheSewingController, aPatternIdx)");
        m_stitchManager->loadNewCombination(combination, callback, patternIndex);
    }
    // The processor is placed on the first segment of the last inserted pattern only after the
    // combination is loaded, and the callback is told last, when both steps are done.
    processor()->rewind(patternIndex, 0, -1);
    callback->patternsChanged();
}

// Changes only the tree: the combination's properties, the stitch manager and the processor are
// not brought up to date here, as they are in the variant with a callback.
bool CSwcCombinationSupplier::removePatternFromCombination(std::int32_t patternIndex)
{
    if (isEmpty()) {
        g_trace.line(TCSI::kTraceInfo, kAlreadyEmpty);
        return false;
    }
    removeElement(patternIndex, -1, -1);
    return true;
}

bool CSwcCombinationSupplier::removePatternFromCombination(std::int32_t patternIndex, UserCallback* callback,
                                                           bool keepSelection)
{
    if (isEmpty()) {
        g_trace.line(TCSI::kTraceInfo, kAlreadyEmpty);
        return false;
    }
    processor()->rewind(-1, -1, -1);
    PARI::ParameterConstPtr range;
    // The maximum of this state output serves as the index of the last pattern. Without it the
    // index cannot be checked, and nothing is removed.
    processor()->getStateOutput(range, ParamId::SEW_ELEMENT_PATTERN_INDEX);
    if (range.isNull() || range->getMaxValue().isNull()) {
        g_trace.line(TCSI::kTraceWarning,
                     "  kein ControlLink f\xc3\xbcr  PARI::SEW_ELEMENT_PATTERN_INDEX  vorhanden!!!");
        return false;
    }
    std::int32_t last = range->getMaxValue()->getLong();
    // A negative index asks for all patterns to go, and removing the only pattern amounts to the
    // same.
    if (patternIndex < 0 || (patternIndex == 0 && last == 0)) {
        removePatterns(last);
        // Set to 0 and not to -1, so that the last >= 0 test below also lets the emptied
        // combination be loaded.
        last = 0;
    } else if (patternIndex < last) {
        // The index stays and now names the pattern that moved up: with last 3 and index 1, the
        // former pattern 2 becomes the selected one.
        removeElement(patternIndex, -1, -1);
        --last;
    } else if (patternIndex == last) {
        // No pattern moves up behind the last one, so the selection steps back: with last 3 and
        // index 3 it ends on pattern 2.
        removeElement(patternIndex, -1, -1);
        --last;
        --patternIndex;
    } else {
        const std::string text =
            "CSwcCombinationSupplier::removePatternFromCombination( aPatternIdx = " + std::to_string(patternIndex) +
            " )   maxPatternIdx = " + std::to_string(last) + " -->  SWC - Selection was out of range !!!";
        g_trace.line(TCSI::kTraceWarning, text.c_str());
        return false;
    }
    updateCombinationProperties();
    const ElementPtr combination = getWorkingCombination();
    // With keepSelection, or without a callback, the tree and its properties are updated but
    // nothing is loaded or selected anew.
    if (callback != nullptr && !combination.isNull() && last >= 0 && !keepSelection) {
        // Still negative when the caller asked for all patterns to go; the rewind then uses index
        // 0.
        patternIndex = patternIndex < 0 ? 0 : patternIndex;
        m_stitchManager->loadNewCombination(combination, callback, -1);
        processor()->rewind(patternIndex, 0, -1);
        callback->patternsChanged();
    }
    return true;
}

void CSwcCombinationSupplier::restoreSettings(std::int32_t) {}

// A failed write is both reported as an exception and returned as false, so callers need not
// report it again.
bool CSwcCombinationSupplier::writePacked(const USPI::CatalogWriterPtr& writer, IElementTreePacker& treePacker)
{
    if (writer->writeObject(treePacker)) {
        return true;
    }
    reportDataNotFound("Combination save failed");
    return false;
}

void CSwcCombinationSupplier::storeCombination()
{
    ElementPtr combination;
    processor()->getCombination(combination);
    // The combination fetched from the processor only shows whether there is anything to save; the
    // processor saves its temporary values itself.
    if (!combination.isNull()) {
        processor()->saveTemporaryValues();
    }
}

} // namespace USP
