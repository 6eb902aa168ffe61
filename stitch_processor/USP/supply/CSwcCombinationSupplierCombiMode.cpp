/*
 * Runs the mode in which the element-tree editor's combination is the one working copy. The
 * emptiness test, the edits and the save ask the editor for it each time, while layer clearing and
 * the reading of offsets go through the processor. Loading detaches the processor, resets the
 * editor and then swaps in what the shared packer read, keeping its title for later queries.
 * Replacing a pattern has no logic of its own beyond rescuing offsets: it chains the base class's
 * removal and insertion, in that order.
 */
#include "stitch_processor/USP/supply/CSwcCombinationSupplierCombiMode.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/supply/IElementTreePacker.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

namespace USP {

namespace {

constexpr std::int32_t kCombiTempLayer = 2;

} // namespace

CSwcCombinationSupplierCombiMode::CSwcCombinationSupplierCombiMode(IStitchManager* stitchManager)
    : CSwcCombinationSupplier(stitchManager)
{
}

CSwcCombinationSupplierCombiMode::~CSwcCombinationSupplierCombiMode() = default;

// Answers null when there is no editor, so callers have to check the result before using it.
ElementPtr CSwcCombinationSupplierCombiMode::getWorkingCombination()
{
    IElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor();
    return editor == nullptr ? ElementPtr() : editor->getCombination();
}

bool CSwcCombinationSupplierCombiMode::isEmpty()
{
    // A missing combination does not count as empty: the answer is then false, so false alone is
    // no promise that patterns exist.
    const ElementPtr combination = getWorkingCombination();
    return !combination.isNull() && combination->getChildCount() == 0;
}

void CSwcCombinationSupplierCombiMode::insertElement(ElementPtr element, std::int32_t position)
{
    insertPattern(element, position);
}

void CSwcCombinationSupplierCombiMode::setEditorCombination(ElementPtr combination)
{
    if (IElementTreeEditor* editor = CUspManager::instance()->getElementTreeEditor()) {
        editor->setCombination(combination);
    }
}

ElementPtr CSwcCombinationSupplierCombiMode::loadCombination(const USPI::CatalogReaderPtr& entry, bool)
{
    // The processor lets go of its combination before the editor's one is emptied. This method
    // does not give it the new one; that is left to the caller.
    processor()->setCombination(ElementPtr());
    m_loadedCombination = getEmptyCombination();
    setEditorCombination(m_loadedCombination);
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    TCSI_ASSERT(!m_loadedCombination.isNull());
    // Only a combination read now takes the packer's object id: after a failed read the packer
    // may still name the stitch read before, and the emptied combination the one loaded before.
    std::uint16_t objectId = 0;
    if (!entry.isNull() && entry->readObject(*treePacker)) {
        m_loadedCombination = treePacker->getCombination();
        TCSI_ASSERT(!m_loadedCombination.isNull());
        objectId = treePacker->getObjectId();
    }
    m_loadedCombination->setObjectId(objectId);
    setEditorCombination(m_loadedCombination);
    // The title is refreshed only here, so until the first load the preset text is answered, and
    // later edits do not change it.
    m_loadedCombination->getTitle(m_title);
    return m_loadedCombination;
}

void CSwcCombinationSupplierCombiMode::clearParameterLayer(std::int32_t layer, std::int32_t scope)
{
    if (scope != 0) {
        processor()->clearParameterLayer(currentPatternIndex(), -1, layer);
        return;
    }
    // The patterns are counted on the processor's combination, not the editor's, because the
    // indices go back to the processor. With three patterns the calls name 0, 1 and 2, each with
    // segment -1.
    ElementPtr combination;
    processor()->getCombination(combination);
    if (combination.isNull()) {
        return;
    }
    for (std::int32_t pattern = 0; pattern < combination->getChildCount(); ++pattern) {
        processor()->clearParameterLayer(pattern, -1, layer);
    }
}

ElementPtr CSwcCombinationSupplierCombiMode::clearParameterSingleSetting(std::int32_t, std::int32_t)
{
    reportDataNotFound("'clearParameterSingleSetting' NOT supported by USP");
    return ElementPtr();
}

void CSwcCombinationSupplierCombiMode::replacePattern(const USPI::CatalogReaderPtr& entry, std::int32_t patternIndex,
                                                      UserCallback* callback)
{
    const std::uint16_t offsets[] = {ParamId::SEW_CHANGE_PATTERN_OFFSET_X, ParamId::SEW_CHANGE_PATTERN_OFFSET_Y,
                                     ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
                                     ParamId::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y};
    // The offsets must be read before the removal, because afterwards the index no longer names
    // the old pattern. Only those with a value are kept, so the others leave the new patterns' own
    // values alone.
    ParameterList kept;
    for (std::uint16_t id : offsets) {
        PARI::ParameterConstPtr offset;
        processor()->getControlInput(offset, id, patternIndex, -1, -1);
        if (PARI::CParameter::hasValue(offset, kCombiTempLayer, true)) {
            kept.push_back(offset);
        }
    }
    // Keeping the selection stops the stitch manager from loading the intermediate result; the
    // insertion that follows loads the final one. Replacing index 2 removes it and inserts behind
    // 1, so the first new pattern lands at 2 again.
    removePatternFromCombination(patternIndex, callback, true);
    loadAndInsertPattern(entry, patternIndex - 1, callback, &kept);
}

void CSwcCombinationSupplierCombiMode::notifyUser()
{
    // Without a user callback the stitch manager is not told either. With one, it hears of the
    // change before the user does.
    if (UserCallback* callback = userCallback()) {
        stitchManager()->notifyCombinationChanged();
        callback->combinationEdited();
    }
}

void CSwcCombinationSupplierCombiMode::saveCombination(const USPI::CatalogWriterPtr& writer)
{
    if (writer.isNull()) {
        return;
    }
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    const ElementPtr combination = getWorkingCombination();
    if (combination.isNull()) {
        return;
    }
    // The editor's own combination goes into the packer, not a copy, and its layers are written as
    // they stand. The result of the write needs no check here because a refusal is already
    // reported.
    treePacker->setCombination(combination);
    writePacked(writer, *treePacker);
}

void CSwcCombinationSupplierCombiMode::saveSettings()
{
    g_trace.line(TCSI::kTraceError, "CSwcCombinationSupplierCombiMode::saveSettings()  base class does nothing");
}

} // namespace USP
