/*
 * Loads single stitches and carries their settings across changes of stitch, using the shared
 * packer as the workbench. The helpers for the USER and TEMP layers take both tree and object id
 * from the packer, so it has to be pointed at the right stitch before each of them runs. TEMP
 * settings live in a map keyed by object id, USER settings go through the persistence under the
 * same id. Loading files the outgoing stitch's TEMP layer before laying stored settings over the
 * new one; saving works on a copy in which TEMP has been turned into USER.
 */
#include "stitch_processor/USP/supply/CSwcCombinationSupplierSingleMode.h"

#include "messaging/TCSI/assertionFailed.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CPropertyStream.h"
#include "stitch_processor/USP/supply/IElementTreePacker.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/supply/IStitchManager.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <string>

namespace USP {

namespace {

constexpr std::int32_t kSingleUserLayer = 1;
constexpr std::int32_t kSingleTempLayer = 2;

} // namespace

CSwcCombinationSupplierSingleMode::CSwcCombinationSupplierSingleMode(IStitchManager* stitchManager)
    : CSwcCombinationSupplier(stitchManager)
{
}

CSwcCombinationSupplierSingleMode::~CSwcCombinationSupplierSingleMode()
{
    // The map must hold no null stream: an entry is filled as soon as it is created, and lookups
    // do not create any.
    for (const auto& kept : m_tempStore) {
        TCSI_ASSERT(kept.second != nullptr);
    }
}

// Sets tree and object id together, because the id is the key under which the helpers file
// settings; a leftover id would mix up two stitches. The reference is to the one shared packer, so
// the next call redirects results obtained earlier. A null combination gets id 0.
IElementTreePacker& CSwcCombinationSupplierSingleMode::packed(const ElementPtr& combination)
{
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    treePacker->setCombination(combination);
    treePacker->setObjectId(combination.isNull() ? 0 : combination->getObjectId());
    return *treePacker;
}

void CSwcCombinationSupplierSingleMode::storeTempLayer(IElementTreePacker& treePacker)
{
    // The index operator adds a null entry for an id seen for the first time, which is filled at
    // once. Later calls reuse the same stream.
    std::unique_ptr<CPropertyStream>& kept = m_tempStore[treePacker.getObjectId()];
    if (kept == nullptr) {
        kept = std::make_unique<CPropertyStream>();
        kept->setObjectId(treePacker.getObjectId());
    }
    kept->storeLayer(treePacker, kSingleTempLayer);
}

void CSwcCombinationSupplierSingleMode::restoreTempLayer(IElementTreePacker& treePacker)
{
    // Uses find so that asking for an unknown id adds no null entry, which would also make
    // hasKeptTempSettings answer true.
    const auto kept = m_tempStore.find(treePacker.getObjectId());
    if (kept != m_tempStore.end()) {
        TCSI_ASSERT(kept->second != nullptr);
        kept->second->restoreLayer(treePacker, kSingleTempLayer);
    }
}

void CSwcCombinationSupplierSingleMode::restoreUserLayer(IElementTreePacker& treePacker)
{
    CPropertyStream stored;
    // The id selects the stream to load, so it has to be set first. When nothing is stored, the
    // USER values read with the stitch stay as they are.
    stored.setObjectId(treePacker.getObjectId());
    if (loadStoredStream(stored)) {
        stored.restoreLayer(treePacker, kSingleUserLayer);
    }
}

void CSwcCombinationSupplierSingleMode::saveUserLayer(IElementTreePacker& treePacker)
{
    // Callers must rule out object id 0 and a null combination beforehand. A failed store is only
    // reported, and the caller carries on.
    TCSI_ASSERT(!treePacker.getCombination().isNull() && treePacker.getObjectId() != 0);
    CPropertyStream stored;
    stored.storeLayer(treePacker, kSingleUserLayer);
    stored.setObjectId(treePacker.getObjectId());
    if (!storeStream(stored)) {
        reportDataNotFound("User Settings could not be saved");
    }
}

ElementPtr CSwcCombinationSupplierSingleMode::loadCombination(const USPI::CatalogReaderPtr& entry, bool select)
{
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    // A failed read returns before the selection or the kept settings are touched, so the old
    // stitch stays selected.
    if (entry.isNull() || !entry->readObject(*treePacker)) {
        reportDataNotFound("Selected Stitch not found");
        return ElementPtr();
    }
    // The tree is taken out now because the packer is about to be pointed at the outgoing stitch.
    // The id is copied onto the tree because packed() reads it from there.
    const ElementPtr loaded = treePacker->getCombination();
    TCSI_ASSERT(!loaded.isNull());
    loaded->setObjectId(treePacker->getObjectId());
    if (!m_firstCombination.isNull()) {
        // The selected stitch's TEMP settings survive the change.
        storeTempLayer(packed(m_firstCombination));
    }
    // Filing the old TEMP layer comes before this restore so that reloading the selected stitch
    // works: with id 7 on both sides, the settings just filed under 7 are put into the fresh tree.
    IElementTreePacker& withLoaded = packed(loaded);
    restoreUserLayer(withLoaded);
    restoreTempLayer(withLoaded);
    // The packer gives up the tree, which from here on is held by the members and the caller.
    treePacker->setCombination(ElementPtr());
    m_secondCombination = loaded;
    if (select) {
        m_firstCombination = loaded;
    }
    return loaded;
}

void CSwcCombinationSupplierSingleMode::clearParameterLayer(std::int32_t layer, std::int32_t)
{
    if (layer != kSingleUserLayer && layer != kSingleTempLayer) {
        // A reset from the user interface may name another layer: nothing to clear.
        const std::string text =
            "CSwcCombinationSupplierSingleMode::clearParameterLayer()  unknown layer = " + std::to_string(layer);
        g_trace.line(TCSI::kTraceError, text.c_str());
        return;
    }
    // Clearing comes before the save below, so that the USER layer written to the persistence is
    // the emptied one. Both numbers are -1, so no single pattern or segment is addressed.
    processor()->clearParameterLayer(-1, -1, layer);
    if (m_firstCombination.isNull()) {
        return;
    }
    if (layer == kSingleUserLayer) {
        // A stitch never loaded (object id 0) has no stored settings to empty.
        if (m_firstCombination->getObjectId() != 0) {
            saveUserLayer(packed(m_firstCombination));
        }
        return;
    }
    m_tempStore.erase(m_firstCombination->getObjectId());
}

ElementPtr CSwcCombinationSupplierSingleMode::clearParameterSingleSetting(std::int32_t, std::int32_t)
{
    reportDataNotFound("'clearParameterSingleSetting' NOT supported by USP");
    return ElementPtr();
}

bool CSwcCombinationSupplierSingleMode::isEmpty()
{
    return !m_firstCombination.isNull() && m_firstCombination->getChildCount() == 0;
}

void CSwcCombinationSupplierSingleMode::replacePattern(const USPI::CatalogReaderPtr& entry, std::int32_t,
                                                       UserCallback* callback)
{
    // Checked before the load, so without a callback neither the selection nor the kept settings
    // change.
    if (callback == nullptr) {
        return;
    }
    stitchManager()->selectCombination(loadCombination(entry, true));
    callback->patternsChanged();
}

void CSwcCombinationSupplierSingleMode::restoreSettings(std::int32_t)
{
    // Without a sewing position there is no pattern whose settings could be cleared.
    const std::int32_t pattern = currentPatternIndex();
    if (pattern >= 0) {
        processor()->clearParameterLayer(pattern, -1, kSingleUserLayer);
        processor()->clearParameterLayer(pattern, -1, kSingleTempLayer);
    }
    // Drops the kept TEMP settings of all stitches, even without a sewing position. USER settings
    // held by the persistence are not written here.
    m_tempStore.clear();
}

void CSwcCombinationSupplierSingleMode::notifyUser()
{
    if (UserCallback* callback = userCallback()) {
        callback->combinationUpdated();
    }
}

void CSwcCombinationSupplierSingleMode::saveCombination(const USPI::CatalogWriterPtr& writer)
{
    if (writer.isNull()) {
        return;
    }
    IElementTreePacker* treePacker = packer();
    TCSI_ASSERT(treePacker != nullptr);
    if (m_firstCombination.isNull()) {
        return;
    }
    // Moving TEMP to USER happens on a copy, so the selected stitch keeps its layers as they are
    // while the file gets the merged values.
    const ElementPtr copy = m_firstCombination->makeDeepCopy();
    if (copy.isNull()) {
        return;
    }
    treePacker->setCombination(copy);
    treePacker->setObjectId(m_firstCombination->getObjectId());
    // The transfer must come before the clearing, otherwise the TEMP values would be lost instead
    // of becoming USER values.
    treePacker->transferTempToUser();
    treePacker->clearLayer(kSingleTempLayer);
    // After a refused write the kept and stored settings stay as they were.
    if (!writePacked(writer, *treePacker)) {
        return;
    }
    // The packer still holds the copy, so what is filed is its cleared TEMP layer, and the USER
    // layer stored next contains the former TEMP values.
    storeTempLayer(*treePacker);
    // A stitch never loaded (object id 0) has no key to keep its USER settings under.
    if (treePacker->getObjectId() != 0) {
        saveUserLayer(*treePacker);
    }
}

void CSwcCombinationSupplierSingleMode::saveSettings()
{
    // Meets the precondition of saveUserLayer, which asserts a combination and an object id other
    // than 0.
    if (m_firstCombination.isNull() || m_firstCombination->getObjectId() == 0) {
        return;
    }
    saveUserLayer(packed(m_firstCombination));
}

} // namespace USP
