// The sewing UI controller's work on stored entries and on the combination the sewing side holds:
// choosing, loading, inserting and replacing patterns, saving, overwriting, emptying and deleting
// entries of the personal programme and of "MyCombination", and removing patterns.
#include "ui/UICSew/CUICSewControl.h"

#include "messaging/MSBI/CMsgSewLoadAndInsertCombination.h"
#include "messaging/MSBI/CMsgSewLoadCombinationAndReplacePattern.h"
#include "messaging/MSBI/CMsgSewLoadNewCombination.h"
#include "messaging/MSBI/CMsgSewSaveCombination.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "ui/UICSew/CUICSewControlModels.h"
#include "ui/UICSew/CUICSewStitchSnapshotCombination.h"
#include "ui/UICSew/CUICSewStitchSnapshotPattern.h"
#include "ui/UICSew/UICSewEvents.h"
#include "ui/UICSew/UICSewTrace.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/catalog/CUIStorageDeviceCatalogModels.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <algorithm>

namespace UICSew {

namespace {

bool sewEntryHasValue(const PARI::ParameterConstPtr& parameter)
{
    return PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true);
}

// The stored entry that a list node stands for: empty for folders and "Empty" placeholders.
PCC::CatalogEntryPtr sewEntryOfNode(const PCC::CatalogNodePtr& node)
{
    if (node.isNull() || !node->isEntry() || node->hasFlags(UICUtil::CUIStorageDeviceCatalog::kNodeFlagEmpty)) {
        return PCC::CatalogEntryPtr();
    }
    return PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
}

// The node at the list position that the catalog shows as selected.
PCC::CatalogNodePtr sewSelectedListNode(UICUtil::CUIStorageDeviceCatalog* catalog)
{
    if (catalog == nullptr) {
        return PCC::CatalogNodePtr();
    }
    return catalog->getEntry(static_cast<std::int32_t>(catalog->getValue()));
}

// A new property set holding the parameter (when there is one).
SDDI::SharedParamSetPtr sewSetWith(const PARI::ParameterConstPtr& parameter)
{
    SDDI::SharedParamSetPtr set(new SDDI::CSharedParamSet);
    if (!parameter.isNull()) {
        set->addParameter(parameter);
    }
    return set;
}

} // namespace

// ---- choosing and loading ----

PCC::CatalogEntryPtr CUICSewControl::findFamilyEntry(const PCC::CatalogEntryPtr& entry, std::string& rememberedName)
{
    const std::string& name = entry->getNodeName();
    m_patternSizeHelper->noteEntryName(name);
    const PARI::ParameterConstPtr family = entry->getProperty(kPatternFamily);
    if (!sewEntryHasValue(family) || !sewEntryHasValue(m_patternFamilyIndex) || m_catalogPatternFamilies == nullptr) {
        return PCC::CatalogEntryPtr();
    }
    PARI::ParameterConstPtr index = m_patternFamilyIndex;
    if (!rememberedName.empty() && rememberedName != name) {
        // Another family member than the one chosen last starts at its first size.
        index = PARI::ParameterConstPtr(
            new PARI::CParameter(kPatternFamilyIndex, PARI::VariantPtr(new PARI::CVariant(std::int32_t{0}))));
    }
    rememberedName = name;
    m_catalogPatternFamilies->setFilterParameter(family);
    return m_catalogPatternFamilies->selectEntryInFolder(index, false);
}

void CUICSewControl::chooseEntry(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    if (m_stitchCategory != kCategoryPersonal) {
        const PCC::CatalogEntryPtr found = findFamilyEntry(entry, m_familyNameSingle);
        if (!found.isNull()) {
            m_selectedNode = PCC::CatalogNodePtr(entry.get());
            m_historyPending = true;
            historySelectEntryOfNode(m_selectedNode);
            m_modelSelectedStitch->setNode(m_selectedNode);
            post(new evUICSewSelectFamilyEntry(found), __LINE__);
            return;
        }
    }
    openCatalogEntryReader(entry);
}

void CUICSewControl::chooseEntryForInsert(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    const PCC::CatalogEntryPtr found = findFamilyEntry(entry, m_familyNameCombi);
    if (!found.isNull()) {
        post(new evUICSewInsertFamilyEntry(found), __LINE__);
        return;
    }
    if (sewEntryHasValue(entry->getProperty(kPatternFamily))) {
        m_familyNameCombi = entry->getNodeName();
    }
    openCatalogEntryReader(entry);
}

void CUICSewControl::loadEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    if (!entry.isNull()) {
        m_patternFamily = entry->getProperty(kPatternFamily);
    }
    m_selectedNode = PCC::CatalogNodePtr(entry.get());
    m_modelSelectedStitch->setNode(m_selectedNode);
    m_historyPending = true;
    historySelectEntryOfNode(m_selectedNode);
    if (!entry.isNull()) {
        const UICUtil::CUIStorageDeviceCatalog* catalog = getCatalog();
        const char* device = catalog != nullptr ? catalog->getDeviceName() : nullptr;
        g_trace.line(TCSI::kTraceInfo, "Stitch \"" + entry->getNodeName() + "\" of \"" +
                                           (device != nullptr ? device : "") + "\" selected");
    }
    sendBusMessage(new MSBI::CMsgSewLoadNewCombination(reader));
    historyApplySelectedEntry();
}

void CUICSewControl::loadFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    if (!entry.isNull()) {
        m_patternFamily = entry->getProperty(kPatternFamily);
    }
    sendBusMessage(new MSBI::CMsgSewLoadNewCombination(reader));
}

void CUICSewControl::insertEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    if (!canAddPattern()) {
        return;
    }
    if (!entry.isNull()) {
        m_patternFamily = entry->getProperty(kPatternFamily);
    }
    const std::int32_t index = insertPosition();
    setCombinationModified(true);
    sendBusMessage(new MSBI::CMsgSewLoadAndInsertCombination(reader, index));
    historyApplySelectedEntry();
}

void CUICSewControl::insertUtilityEntry(const SDDI::DeviceCatalogReaderPtr& reader)
{
    if (!canAddPattern()) {
        return;
    }
    const std::int32_t index = insertPosition();
    setCombinationModified(true);
    sendBusMessage(new MSBI::CMsgSewLoadAndInsertCombination(reader, index));
}

void CUICSewControl::insertFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader, const PCC::CatalogEntryPtr& entry)
{
    if (!canAddPattern()) {
        return;
    }
    setCombinationModified(true);
    m_patternFamily = entry.isNull() ? PARI::ParameterConstPtr() : entry->getProperty(kPatternFamily);
    const std::int32_t index = insertPosition();
    sendBusMessage(new MSBI::CMsgSewLoadAndInsertCombination(reader, index));
}

void CUICSewControl::replaceWithFamilyEntry(const SDDI::DeviceCatalogReaderPtr& reader,
                                            const PCC::CatalogEntryPtr& entry)
{
    setCombinationModified(true);
    m_patternFamily = entry.isNull() ? PARI::ParameterConstPtr() : entry->getProperty(kPatternFamily);
    const auto index = static_cast<std::int32_t>(m_combination->getValue());
    sendBusMessage(new MSBI::CMsgSewLoadCombinationAndReplacePattern(reader, index));
}

void CUICSewControl::loadCombination(const SDDI::DeviceCatalogReaderPtr& reader)
{
    setCombinationModified(false);
    sendBusMessage(new MSBI::CMsgSewLoadNewCombination(reader));
    post(new evUICSewEscape, __LINE__);
}

void CUICSewControl::openFamilyEntry(const PCC::CatalogEntryPtr& entry)
{
    attachCatalog(m_catalogPatternFamilies);
    openCatalogEntryReader(entry);
}

void CUICSewControl::openUtilityEntry(const PARI::ParameterConstPtr& parameter)
{
    attachCatalog(m_catalogUtility);
    const PCC::CatalogEntryPtr entry = m_catalogUtility->selectEntryInFolder(parameter, false);
    if (entry.isNull()) {
        post(new evUICSewError, __LINE__);
        return;
    }
    openCatalogEntryReader(entry);
}

std::int32_t CUICSewControl::insertPosition() const
{
    auto index = static_cast<std::int32_t>(m_combination->getValue());
    if (m_combination->isAllSelected()) {
        --index;
    }
    return std::max(index, -1);
}

// ---- saving ----

bool CUICSewControl::checkStorage(UICUtil::CUIStorageDeviceCatalog* catalog)
{
    if (catalog == nullptr || catalog->getFreeSpaceModel() == nullptr) {
        return true;
    }
    if (catalog->getFreeSpaceModel()->getValue() > 0.0f) {
        return true;
    }
    sendBusMessageBox(kNoStorageText);
    return false;
}

void CUICSewControl::checkPersonalRoom()
{
    attachCatalog(m_catalogPersonal);
    if (m_selectedNode.isNull()) {
        post(new evUICSewError, __LINE__);
        return;
    }
    if (m_catalogPersonal->getMaximum() >= static_cast<float>(kMaxPersonalItems - 1)) {
        sendBusMessageBox(kPersonalFullText);
        post(new evUICSewError, __LINE__);
        return;
    }
    makeUniqueEntryName();
}

void CUICSewControl::saveIntoSlot()
{
    UICUtil::CUIStorageDeviceCatalog* list = getCatalog();
    if (list == nullptr || !checkStorage(list)) {
        return;
    }
    const bool combination = isInControlState(kCombiMode);
    const PCC::CatalogNodePtr node = sewSelectedListNode(list);
    if (node.isNull() || node->hasFlags(UICUtil::CUIStorageDeviceCatalog::kNodeFlagEmpty)) {
        setSaveProgress(1.0f);
        makeUniqueEntryName();
    } else if (node->isEntry()) {
        const PCC::CatalogEntryPtr entry(static_cast<PCC::CCatalogEntry*>(node.get()));
        if (confirmEntry(kBoxConfirmOverwrite, entry)) {
            SDDI::SharedParamSetPtr properties;
            if (combination) {
                properties = sewSetWith(makeCombinationImage(false));
            } else {
                PARI::CReadParamSet copied;
                entry->getProperties(copied);
                properties = SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet(copied));
                const PARI::ParameterPtr thumbnail = makePatternThumbnail();
                if (!thumbnail.isNull()) {
                    properties->addParameter(thumbnail);
                }
            }
            setSaveProgress(1.0f);
            overwriteCatalogEntry(entry, properties);
        }
        clearListSelection(list);
    }
    if (combination && !node.isNull()) {
        m_catalogMyCombination->setListFlag(UICUtil::CUIStorageDeviceCatalog::kListEmptyFirst, false);
    }
}

void CUICSewControl::createNamedEntry(const std::string& name)
{
    SDDI::SharedParamSetPtr properties;
    if (isInControlState(kSingleMode)) {
        if (m_selectedNode.isNull()) {
            post(new evUICSewError, __LINE__);
            return;
        }
        PARI::CReadParamSet copied;
        m_selectedNode->getProperties(copied);
        properties = SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet(copied));
        const PARI::ParameterPtr thumbnail = makePatternThumbnail();
        if (!thumbnail.isNull()) {
            properties->addParameter(thumbnail);
        }
    } else {
        properties = sewSetWith(makeCombinationImage(false));
    }
    createCatalogEntry(name, properties);
}

void CUICSewControl::writeEntry(const SDDI::DeviceCatalogWriterPtr& writer)
{
    if (isInControlState(kCombiMode)) {
        setCombinationModified(false);
    }
    sendBusMessage(new MSBI::CMsgSewSaveCombination(writer));
    if (isInControlState(kSaveSingle) || isInControlState(kSaveCombi)) {
        clearListSelection(getCatalog());
        setSaveProgress(2.0f);
    }
}

void CUICSewControl::saveCombinationAsNew()
{
    if (!checkStorage(getCatalog())) {
        return;
    }
    const PCC::CatalogEntryPtr entry = sewEntryOfNode(sewSelectedListNode(getCatalog()));
    if (!entry.isNull() && confirmEntry(kBoxConfirmDelete, entry)) {
        overwriteCatalogEntry(entry, sewSetWith(makeCombinationImage(false)));
        return;
    }
    makeUniqueEntryName();
}

void CUICSewControl::overwriteChosenCombination(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        post(new evUICSewEscape, __LINE__);
        return;
    }
    bool stopped = false;
    const PARI::ParameterConstPtr readOnly = entry->getProperty(kCatalogIsReadOnly);
    if (sewEntryHasValue(readOnly)) {
        // Both checks run, so that a read-only entry on a full device reports both.
        if (!checkStorage(getCatalog())) {
            stopped = true;
        }
        const PARI::VariantConstPtr value = readOnly->getValue(PARI::CParameter::eTemporaryLayer, true);
        if (value->isScalar() && value->getBool()) {
            g_trace.line(TCSI::kTraceError, kReadOnlyTrace);
            UICUtil::IUIWinMsgBox::show(kBoxPlain, kReadOnlyText, PARI::ParameterPtr(), nullptr);
            stopped = true;
        }
    }
    if (!stopped && confirmEntry(kBoxConfirmDelete, entry)) {
        overwriteCatalogEntry(entry, sewSetWith(makeCombinationImage(false)));
        return;
    }
    post(new evUICSewEscape, __LINE__);
}

// ---- deleting and emptying ----

void CUICSewControl::deleteChosenEntry(const PCC::CatalogEntryPtr& chosen)
{
    UICUtil::CUIStorageDeviceCatalog* list = getCatalog();
    const bool fromEvent = !chosen.isNull();
    const PCC::CatalogEntryPtr entry = fromEvent ? chosen : sewEntryOfNode(sewSelectedListNode(list));
    if (entry.isNull()) {
        return;
    }
    if (confirmEntry(kBoxConfirmDelete, entry)) {
        deleteCatalogEntry(entry->getNodeName());
        clearListSelection(list);
    } else if (fromEvent) {
        clearListSelection(list);
    }
}

void CUICSewControl::emptyChosenEntry(const PCC::CatalogEntryPtr& entry)
{
    if (entry.isNull()) {
        return;
    }
    if (confirmEntry(kBoxConfirmDelete, entry)) {
        changeCatalogEntry(entry, sewSetWith(PARI::ParameterConstPtr(new PARI::CParameter(kThumbnail))), true);
    }
    clearListSelection(getCatalog());
}

void CUICSewControl::removeFromPersonalProgram()
{
    PCC::CatalogNodePtr node = sewSelectedListNode(m_catalogPersonal);
    if (node.isNull()) {
        node = m_selectedNode;
    }
    if (node.isNull()) {
        return;
    }
    attachCatalog(m_catalogPersonal);
    deleteCatalogEntry(node->getNodeName());
    attachCatalog(m_catalogCategory);
}

// ---- the combination ----

void CUICSewControl::removeSelectedPattern()
{
    const auto index = static_cast<std::int32_t>(m_combination->getValue());
    if (index < 0) {
        return;
    }
    // Removing the only pattern leaves nothing to call modified.
    setCombinationModified(m_combination->getMaximum() != 0.0f);
    m_combination->removePattern(index);
}

void CUICSewControl::clearCombination()
{
    const std::int32_t result = UICUtil::IUIWinMsgBox::show(kBoxConfirmDelete, "", makeCombinationImage(true), nullptr);
    if (result != UICUtil::IUIWinMsgBox::kResultConfirmed) {
        return;
    }
    setCombinationModified(false);
    m_combination->removePattern(-1);
}

// ---- helpers ----

bool CUICSewControl::confirmEntry(std::int32_t type, const PCC::CatalogEntryPtr& entry)
{
    const PARI::ParameterConstPtr picture = entry->getProperty(kThumbnail);
    if (!sewEntryHasValue(picture)) {
        return true;
    }
    return UICUtil::IUIWinMsgBox::show(type, entry->getNodeName().c_str(), picture->clone(), nullptr) ==
           UICUtil::IUIWinMsgBox::kResultConfirmed;
}

void CUICSewControl::clearListSelection(UICUtil::CUIStorageDeviceCatalog* catalog)
{
    if (catalog != nullptr) {
        catalog->setValue(-1.0f);
    }
}

void CUICSewControl::attachCatalog(UICUtil::CUIStorageDeviceCatalog* catalog)
{
    UICUtil::CUIStorageDeviceCatalog* attached = getCatalog();
    if (attached != nullptr && attached != catalog) {
        attached->setCatalogCB(nullptr);
    }
    if (catalog != nullptr) {
        catalog->setCatalogCB(this);
    }
}

PARI::ParameterPtr CUICSewControl::makePatternThumbnail() const
{
    const std::int32_t width = CUICSewStitchSnapshot::s_thumbnailWidth;
    const std::int32_t height = CUICSewStitchSnapshot::s_thumbnailHeight;
    if (width < 1 || height < 1 || m_combination == nullptr) {
        return PARI::ParameterPtr();
    }
    if (CUICSewStitchSnapshotPattern* pattern =
            m_combination->findPattern(static_cast<std::int32_t>(m_combination->getValue()))) {
        return pattern->createThumbnail(width, height);
    }
    return m_combination->createThumbnail(width, height);
}

PARI::ParameterPtr CUICSewControl::makeCombinationImage(bool keepAspect) const
{
    if (m_combination == nullptr || m_combination->getMaximum() < 0.0f) {
        return PARI::ParameterPtr(new PARI::CParameter(kThumbnail));
    }
    return m_combination->createCombinationImage(CUICSewStitchSnapshot::s_combinationImageWidth,
                                                 CUICSewStitchSnapshot::s_combinationImageHeight, true, keepAspect);
}

void CUICSewControl::setSaveProgress(float value)
{
    if (m_modelSaveProgress != nullptr) {
        m_modelSaveProgress->setValue(value);
    }
}

} // namespace UICSew
