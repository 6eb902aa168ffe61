/*
 * Steers which combination the stitch processor works on. Requests go to the active supplier, and
 * a combination to be worked on passes through selectCombination, where activateCombination runs
 * the connecting-stitches editor, hands the combination to the processor, processes it and tells
 * the user callback. reselectCombination first rewinds and resets a processed processor.
 * m_activeSupplier is the central shared state: enterCombiMode and enterSingleMode switch it, and
 * the loading, saving and editing calls follow it. The user callback is fetched from the callback
 * holder when needed and may be null.
 */
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"

#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "messaging/TCSI/CScopedTimeTrace.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "persistence/PLAI/IStorageHandler.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/supply/CDov2003StitchManagerHelper.h"
#include "stitch_processor/USP/supply/CResetSingleSetting.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierCombiMode.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplierSingleMode.h"
#include "stitch_processor/USP/editing/CSwcEditorConnectingStitches.h"
#include "stitch_processor/USP/supply/CSwcExpGenerator.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <string>
#include <vector>

namespace USP {

namespace {

// The one manager of the process. The pointer is assigned after the constructor has returned, so
// existingInstance still answers null while the suppliers are being made. Creation and destruction
// take no lock and must not overlap on different threads.
CDov2003StitchManager* g_stitchManager = nullptr;

// The layer argument for the value reads in this source and for writing the offsets back in
// clearParameterLayer.
constexpr std::int32_t kManagerTempLayer = 2;
// The same number as kConnectingStitch in the class; checkConnectingStitch compares a pattern's
// SEW_PATTERN_TYPE with it.
constexpr std::int32_t kManagerConnectingType = 44;
constexpr const char* kUsdLoaded = " USD loaded  ==============================================  USD loaded";
constexpr const char* kUsdMissing = " USD isNull  ==============================================  USD isNull";
constexpr const char* kPropertyStreamClass = "PropertyStream";

IProcessor* stitchProcessor()
{
    return CUspManager::instance()->getProcessor();
}

// One record of the texts at Info in the category, when enabled.
void traceManagerInfo(std::int32_t category, const std::string& text)
{
    g_trace.lineIn(TCSI::kTraceInfo, category, text.c_str());
}

// The storage handler every stored user setting lives in; the stitch manager cannot work without
// the persistence (assertion).
PLAI::IStorageHandler* managerStorageHandler()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    TCSI_ASSERT(persistence != nullptr);
    PLAI::IStorageHandler* handler = persistence->getStorageHandler();
    TCSI_ASSERT(handler != nullptr);
    return handler;
}

} // namespace

CDov2003StitchManager* CDov2003StitchManager::getInstance(CUniversalSewingProcessorCB* callbackHolder)
{
    if (g_stitchManager == nullptr) {
        g_stitchManager = new CDov2003StitchManager(callbackHolder);
    }
    return g_stitchManager;
}

CDov2003StitchManager* CDov2003StitchManager::existingInstance()
{
    return g_stitchManager;
}

void CDov2003StitchManager::destroyInstance()
{
    delete g_stitchManager;
    // Deleting null does nothing, so a repeated call has no effect. Clearing the pointer lets a
    // later getInstance make a new manager instead of returning a deleted one.
    g_stitchManager = nullptr;
}

CDov2003StitchManager::CDov2003StitchManager(CUniversalSewingProcessorCB* callbackHolder)
    : m_callbackHolder(callbackHolder), m_answered(FwOsServiceFactory::instance().createEventFlag())
{
    TCSI_ASSERT(m_callbackHolder != nullptr);
    TCSI_ASSERT(m_answered != nullptr);
    // Both suppliers receive a pointer to a manager still under construction: m_activeSupplier is
    // null at this point and the generators do not exist yet.
    m_combiModeSupplier = std::make_unique<CSwcCombinationSupplierCombiMode>(this);
    m_singleModeSupplier = std::make_unique<CSwcCombinationSupplierSingleMode>(this);
    // A plain pointer to one of the two owned suppliers. Most methods use it without a null check,
    // so it has to point at one of them from here on.
    m_activeSupplier = m_singleModeSupplier.get();
    m_monochromeGenerator = std::make_unique<CSwcExpGenerator>();
    m_multiColourGenerator = std::make_unique<CSwcExpGenerator>();
}

CDov2003StitchManager::~CDov2003StitchManager()
{
    // The body runs before the members are destroyed, so the helper goes while the suppliers and
    // generators still exist. The destructor is defined here because the unique_ptr members need
    // the complete supplier and generator types.
    CDov2003StitchManagerHelper::destroyInstance();
}

// ---------------------------------------------------------------------------------------------
// Selection and activation

bool CDov2003StitchManager::selectCombination(ElementPtr combination)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::selectCombination()");
    // Null counts as success without an activation or any notice to the user callback.
    // reselectCombination with null therefore amounts to a plain deselection.
    if (combination.isNull()) {
        return true;
    }
    const bool result = activateCombination(combination);
    if (result) {
        std::string title;
        combination->getTitle(title);
        traceManagerInfo(TCSI::kCategoryMaster, " Combination Title = " + title);
        for (std::int32_t index = 0; index < combination->getChildCount(); ++index) {
            const ElementPtr pattern = combination->getChild(index);
            if (pattern.isNull()) {
                // A null child is only traced; the loop goes on with the next index.
                traceManagerInfo(TCSI::kCategoryMaster, "  !!!!  kein Pattern gefunden !!!! ");
                continue;
            }
            pattern->getTitle(title);
            traceManagerInfo(TCSI::kCategoryMaster, " Pattern " + std::to_string(index) + " Title = " + title);
        }
    }
    // These notices are sent after a failed activation too, and they follow the combinationReady
    // or activationFailed that activateCombination has already sent.
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->parameterChanged(PARI::ParameterConstPtr(new PARI::CParameter(
            ParamId::SEW_COMBINATION_ID,
            PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(combination->getObjectId()))))));
        PARI::ParameterConstPtr number = combination->getProperty(ParamId::SEW_COMBINATION_NUMBER);
        if (number.isNull()) {
            // Without a stored number the callback still gets a parameter with this id, made from
            // the id alone, so it is never handed null here.
            number = PARI::ParameterConstPtr(new PARI::CParameter(ParamId::SEW_COMBINATION_NUMBER));
        }
        callback->parameterChanged(number);
        callback->combinationSelected(0);
    }
    return result;
}

bool CDov2003StitchManager::activateCombination(const ElementPtr& combination)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::activateCombination()");
    IProcessor* processor = stitchProcessor();
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    bool result = true;
    // A null or childless combination takes the short path: the callback hears combinationCleared
    // and the processor is still given the combination, but doPreProcess, process and
    // initCombination do not run. The result is then the answer of setCombination alone.
    if (combination.isNull() || combination->getChildCount() == 0) {
        if (callback != nullptr) {
            callback->combinationCleared();
        }
        result = processor->setCombination(combination);
    } else {
        {
            // The braces around each step end its timed scope, so every step gets a time of its
            // own inside the time of the whole activation.
            TCSI::CScopedTimeTrace step(
                g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                "itsCUniversalSewingProcessorCB->getItsIUniversalSewingProcessorUserCB()->prepareForNewCombination()");
            if (callback != nullptr) {
                callback->prepareForNewCombination();
            }
        }
        {
            TCSI::CScopedTimeTrace step(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                        "retval &= doPreProcess(apCombination)");
            // The connecting-stitches editor may change the patterns, so it runs before the
            // processor receives the combination.
            result = doPreProcess(combination) && result;
        }
        {
            TCSI::CScopedTimeTrace step(
                g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                "retval &= USP::CUspManager::instance()->getProcessor()->setCombination( apCombination )");
            // The call stands left of the &&, so the processor gets the combination even when
            // doPreProcess answered false. Only the processing below depends on both answers.
            result = processor->setCombination(combination) && result;
        }
        if (result) {
            processor->process(false);
            if (callback != nullptr) {
                callback->combinationProcessed();
            }
        }
        {
            TCSI::CScopedTimeTrace step(
                g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                "retval = itsCUniversalSewingProcessorCB->getItsIUniversalSewingProcessorUserCB()->initCombination()");
            result = callback != nullptr && callback->initCombination();
        }
        // When all steps succeed, the callback hears prepareForNewCombination,
        // combinationProcessed, initCombination, combinationActivated and then combinationReady,
        // in that order.
        if (result && callback != nullptr) {
            callback->combinationActivated();
        }
    }
    // The outcome is told once (see NOTE 2).
    if (callback != nullptr) {
        if (result) {
            callback->combinationReady();
        } else {
            callback->activationFailed();
        }
    }
    return result;
}

void CDov2003StitchManager::deselectCombination()
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::deselectCombination()");
    IProcessor* processor = stitchProcessor();
    // With nothing processed there is nothing to take back: the processor is not reset and the
    // callback does not hear combinationCleared.
    if (!processor->isProcessed()) {
        return;
    }
    // The rewind comes before the reset, and the callback is told between the two, while the
    // processor has not been reset yet.
    processor->rewind(-1, -1, -1);
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->combinationCleared();
    }
    processor->reset();
}

bool CDov2003StitchManager::reselectCombination(ElementPtr combination)
{
    // Deselecting first matters when the same combination is selected again after a change: the
    // processor is rewound and reset before it is given the combination anew.
    deselectCombination();
    return selectCombination(combination);
}

bool CDov2003StitchManager::doPreProcess(const ElementPtr& combination)
{
    if (combination.isNull()) {
        return false;
    }
    // The editor lives for this one call and works through whichever supplier is active at the
    // moment, so a mode switch has to set m_activeSupplier before it selects a combination.
    CSwcEditorConnectingStitches editor(m_activeSupplier, this);
    return editor.updateConnectionPatterns(combination);
}

bool CDov2003StitchManager::loadNewCombination(ElementPtr combination, USPI::IUniversalSewingProcessorUserCB* callback,
                                               std::int32_t patternIndex)
{
    // Kept before the reselection, so code called during it already reads the new index from
    // getStartPatternIndex. It is kept without a callback as well, although nothing is selected
    // then.
    m_startPatternIndex = patternIndex;
    if (callback != nullptr) {
        TCSI_ASSERT(!combination.isNull());
        // Elongation goes before the reselection because activateCombination processes the
        // combination there.
        elongateCombination(combination);
        reselectCombination(combination);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Loading stitches

ElementPtr CDov2003StitchManager::getCombination(const USPI::CatalogReaderPtr& stitch, bool select)
{
    const ElementPtr combination = m_activeSupplier->loadCombination(stitch, select);
    if (combination.isNull()) {
        for (const char* line : {kUsdMissing, "  =====> ObjectId: ???  Title: invalid", kUsdMissing}) {
            g_trace.line(TCSI::kTraceWarning, line);
        }
        return combination;
    }
    std::string title;
    // Title and id in the trace are asked of the active supplier, not of the element just
    // returned, so they describe what the supplier holds as its current combination.
    getCombinationTitle(title);
    traceManagerInfo(TCSI::kCategoryDefault, kUsdLoaded);
    traceManagerInfo(TCSI::kCategoryDefault,
                     "  =====> ObjectId: " + std::to_string(getCombinationId()) + "  Title: " + title);
    traceManagerInfo(TCSI::kCategoryDefault, kUsdLoaded);
    return combination;
}

void CDov2003StitchManager::getCombinationTitle(std::string& title)
{
    m_activeSupplier->getCombinationTitle(title);
}

bool CDov2003StitchManager::loadAndActivateStitchData(const USPI::CatalogReaderPtr& stitch,
                                                      USPI::IUniversalSewingProcessorUserCB* callback)
{
    const ElementPtr combination = getCombination(stitch, true);
    if (combination.isNull()) {
        return false;
    }
    // -1 is also the initial value of the start pattern index, so this load names no particular
    // start pattern.
    return loadNewCombination(combination, callback, -1);
}

bool CDov2003StitchManager::loadStitchData(const USPI::CatalogReaderPtr& stitch)
{
    return loadAndActivateStitchData(stitch, getItsIUniversalSewingProcessorUserCB());
}

// ---------------------------------------------------------------------------------------------
// Modes and forwarded requests

void CDov2003StitchManager::enterCombiMode()
{
    if (getItsIUniversalSewingProcessorUserCB() == nullptr) {
        return;
    }
    TCSI_ASSERT(m_combiModeSupplier != nullptr);
    m_activeSupplier = m_combiModeSupplier.get();
    // The supplier is asked for an empty combination when it holds none, before the element tree
    // editor is asked for the combination to select.
    if (m_activeSupplier->getCombination().isNull()) {
        m_activeSupplier->getEmptyCombination();
    }
    IElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor();
    // The combination comes from the element tree editor, not from the supplier. Without an editor
    // null is passed on, which only deselects the processor's combination.
    reselectCombination(editor == nullptr ? ElementPtr() : editor->getCombination());
}

void CDov2003StitchManager::enterSingleMode()
{
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    if (callback == nullptr) {
        return;
    }
    TCSI_ASSERT(m_singleModeSupplier != nullptr);
    m_activeSupplier = m_singleModeSupplier.get();
    // Unlike enterCombiMode this selects without deselecting first. If the supplier holds no
    // combination nothing is activated, yet combinationChanged is still sent.
    selectCombination(m_activeSupplier->getCombination());
    callback->combinationChanged();
}

bool CDov2003StitchManager::isSingleMode()
{
    // The mode has no flag of its own; it follows from which supplier the pointer names, so the
    // two cannot disagree.
    return m_activeSupplier == m_singleModeSupplier.get();
}

std::uint16_t CDov2003StitchManager::getCombinationId()
{
    const ElementPtr combination = m_activeSupplier->getCombination();
    // 0 stands for no combination.
    return combination.isNull() ? 0 : combination->getObjectId();
}

bool CDov2003StitchManager::isCombinationEmpty()
{
    return m_activeSupplier->isEmpty();
}

void CDov2003StitchManager::clearParameterLayer(std::int32_t layer, std::int32_t scope)
{
    IProcessor* processor = stitchProcessor();
    // The offsets are read from the processor's control input and cloned before the supplier
    // clears the layer, then written back afterwards. An offset without a value is not kept, so up
    // to two parameters are restored.
    std::vector<PARI::ParameterPtr> kept;
    for (std::uint16_t id : {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y}) {
        PARI::ParameterConstPtr offset;
        processor->getControlInput(offset, id);
        if (PARI::CParameter::hasValue(offset, kManagerTempLayer, true)) {
            // A copy is needed because the clearing below could otherwise change the very
            // parameter that is to be restored.
            kept.push_back(offset->clone());
        }
    }
    m_activeSupplier->clearParameterLayer(layer, scope);
    for (const PARI::ParameterPtr& offset : kept) {
        processor->setControlLinkValue(offset, true, true, false, kManagerTempLayer);
    }
}

void CDov2003StitchManager::clearParameterSingleSetting(std::int32_t setting, std::int32_t scope)
{
    m_activeSupplier->clearParameterSingleSetting(setting, scope);
}

void CDov2003StitchManager::loadAndInsertPattern(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex)
{
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    if (callback == nullptr) {
        return;
    }
    m_activeSupplier->loadAndInsertPattern(stitch, patternIndex, callback, nullptr);
    // The last index is read after the insertion. With patternIndex 2 the first new pattern is 3:
    // the callback is asked to select it when the last index is 5, but not when it is 3.
    if (patternIndex + 1 != stitchProcessor()->getLastPatternIndex()) {
        callback->selectPattern(patternIndex + 1, true);
    }
}

void CDov2003StitchManager::insertCombinationElement(const USPI::CatalogReaderPtr& stitch, std::int32_t patternIndex)
{
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        m_activeSupplier->replacePattern(stitch, patternIndex, callback);
    }
}

void CDov2003StitchManager::resetCombination()
{
    IProcessor* processor = stitchProcessor();
    ElementPtr combination;
    processor->getCombination(combination);
    if (!processor->isProcessed() || combination.isNull()) {
        return;
    }
    // The position must be read before the reselection, which rewinds and resets the processor.
    // The rewind below then goes back to that pattern in the newly processed combination.
    const std::int32_t pattern = CSwcCombinationSupplier::currentPatternIndex();
    reselectCombination(combination);
    processor->rewind(pattern, -1, -1);
}

bool CDov2003StitchManager::checkConnectingStitch(std::int32_t patternIndex, std::int32_t& other)
{
    const ElementPtr combination = m_activeSupplier->getCombination();
    const ElementPtr pattern = combination.isNull() ? ElementPtr() : combination->getChild(patternIndex);
    if (pattern.isNull()) {
        // A missing pattern does not block the removal: the answer is true and other keeps the
        // value the caller gave it.
        return true;
    }
    const PARI::ParameterPtr type = pattern->getProperty(ParamId::SEW_PATTERN_TYPE);
    const bool connecting = PARI::CParameter::hasValue(type, kManagerTempLayer, true) &&
                            type->getValue(kManagerTempLayer, true)->getLong() == kManagerConnectingType;
    // An ordinary pattern, neither of the connecting type nor carrying an X or Y offset, has no
    // connection to look after and may go without asking the editor.
    if (!connecting && !pattern->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_X) &&
        !pattern->hasProperty(ParamId::SEW_CHANGE_PATTERN_OFFSET_Y)) {
        return true;
    }
    CSwcEditorConnectingStitches editor(m_activeSupplier, this);
    return editor.prepareRemovePattern(patternIndex, other);
}

void CDov2003StitchManager::removePatternFromCombination(std::int32_t patternIndex)
{
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    if (callback == nullptr) {
        return;
    }
    // Stays -1 when checkConnectingStitch names no second pattern, and the second removal is then
    // skipped.
    std::int32_t other = -1;
    if (checkConnectingStitch(patternIndex, other)) {
        const bool removed = m_activeSupplier->removePatternFromCombination(patternIndex, callback, false);
        // The first removal moves the later patterns down by one. If pattern 2 is removed and
        // other is 3, that pattern now stands at 2. An index below patternIndex, or a removal that
        // did not happen, needs no correction.
        if (removed && other > patternIndex) {
            --other;
        }
        if (other > 0) {
            m_activeSupplier->removePatternFromCombination(other, callback, false);
        }
    }
    if (patternIndex != stitchProcessor()->getLastPatternIndex()) {
        callback->combinationReady();
    }
}

bool CDov2003StitchManager::applyConnectingStitches(PARI::ParameterConstPtr parameter)
{
    if (parameter.isNull()) {
        return false;
    }
    // The editor works on a copy, so the caller's parameter stays as it was. The copy is read
    // again below because the editor may have put a pattern index in its place.
    PARI::ParameterConstPtr changed = parameter->clone();
    bool structureChanged = false;
    std::int32_t first = -1;
    std::int32_t second = -1;
    bool result = false;
    {
        // The scope ends this editor before the reselection, which makes another one in
        // doPreProcess.
        CSwcEditorConnectingStitches editor(m_activeSupplier, this);
        result = editor.applyParameterChange(changed, structureChanged, first, second);
    }
    if (structureChanged) {
        // Read before the reselection, which resets the processor. It serves as the rewind target
        // unless the editor handed back a SEW_ELEMENT_PATTERN_INDEX parameter with a value, whose
        // value is then used.
        std::int32_t pattern = CSwcCombinationSupplier::currentPatternIndex();
        if (PARI::CParameter::hasValue(changed, kManagerTempLayer, true) &&
            changed->getId() == ParamId::SEW_ELEMENT_PATTERN_INDEX) {
            pattern = changed->getValue(kManagerTempLayer, true)->getLong();
        }
        IElementTreeEditor* treeEditor = CUspManager::instance()->getElementTreeEditor();
        reselectCombination(treeEditor == nullptr ? ElementPtr() : treeEditor->getCombination());
        // Only possible after the reselection, since the rewind refers to the newly processed
        // combination.
        stitchProcessor()->rewind(pattern, -1, -1);
        return result;
    }
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    // Without a structural change no reselection takes place; the callback hears of up to two
    // patterns instead. An index still at -1 names none and is skipped.
    for (std::int32_t index : {first, second}) {
        if (index >= 0 && callback != nullptr) {
            callback->patternChanged(index);
            callback->scalePattern(-1, 1.0);
        }
    }
    return result;
}

void CDov2003StitchManager::restoreSettings(std::int32_t kind)
{
    if (kind == 8 || kind == 12) {
        const PARI::ParameterConstPtr model = PARI::CMsgPARParameterChanged::getParameter(ParamId::KVD_MODEL);
        // Without a model value the stored settings are left in place, just as for the models 0
        // and 1. The suppliers restore theirs in either case.
        if (PARI::CParameter::hasValue(model, kManagerTempLayer, true)) {
            const std::int32_t value = model->getValue(kManagerTempLayer, true)->getLong();
            if (value != 0 && value != 1) {
                PLAI::CAccessSynch answer;
                managerStorageHandler()->deleteAllOfClass(kPropertyStreamClass, &answer);
                // The answer object is local and was handed over by address, so the wait has to
                // finish before the block ends. It also puts the deletion ahead of the suppliers'
                // own restoring.
                answer.wait();
            }
        }
        m_singleModeSupplier->restoreSettings(kind);
        m_combiModeSupplier->restoreSettings(kind);
        return;
    }
    if (kind == 16) {
        PLAI::CAccessSynch answer;
        // The update operator is applied to the stored instances of the class, so only the thread
        // tension is reset and the other stored settings remain. As above, the local answer object
        // must outlive the request.
        managerStorageHandler()->updateAllOfClass(
            kPropertyStreamClass,
            MMU::CRcPtr<PLAI::IInstanceUpdateOperator>(new CResetSingleSetting(ParamId::SEW_THREAD_TENSION)), &answer);
        answer.wait();
    }
}

void CDov2003StitchManager::saveCombination()
{
    // The empty writer pointer is what tells this call apart from saveCombinationAs, which passes
    // a real entry to the same supplier method.
    m_activeSupplier->saveCombination(USPI::CatalogWriterPtr());
}

void CDov2003StitchManager::saveCombinationAs(const USPI::CatalogWriterPtr& entry)
{
    m_activeSupplier->saveCombination(entry);
}

void CDov2003StitchManager::saveSettings()
{
    m_activeSupplier->saveSettings();
}

void CDov2003StitchManager::storeCombination()
{
    m_activeSupplier->storeCombination();
}

void CDov2003StitchManager::notifyCurrentSupplier()
{
    m_activeSupplier->notifyUser();
}

void CDov2003StitchManager::saveExpFile(bool dedicated)
{
    // A static method of the generator class gets both generators; the manager keeps owning them.
    // The callback is passed on as it is and may be null.
    CSwcExpGenerator::saveExpFiles(m_monochromeGenerator.get(), m_multiColourGenerator.get(), dedicated,
                                   getItsIUniversalSewingProcessorUserCB());
}

// ---------------------------------------------------------------------------------------------
// The callback and the loaded stitches

void CDov2003StitchManager::notifyCombinationChanged()
{
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->combinationChanged();
    }
}

USPI::IUniversalSewingProcessorUserCB* CDov2003StitchManager::getItsIUniversalSewingProcessorUserCB()
{
    // The holder is asked on each call and nothing is kept here, so a callback registered or
    // removed later takes effect with the next request. Callers have to check for null.
    return m_callbackHolder->getItsIUniversalSewingProcessorUserCB();
}

} // namespace USP

// NOTE 1: loading a new combination answers false in every case, and so do loadStitchData and
// loadAndActivateStitchData, which answer what it answers. The suppliers that call it do not read
// the answer; whether the combination was activated is told to the user callback
// (combinationReady or activationFailed), and selectCombination answers it for itself.
//
// NOTE 2: an activation tells the user callback its outcome once: combinationReady when it
// succeeded, activationFailed when it did not. A second identical notice would make the sewing
// controller redo its preparation for nothing.
