#include "ui/UICSew/CUICSewModelHistory.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParamIdKeySet.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CParameterEEPromArchive.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/WholeFiles.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/ISerContext.h"
#include "serialisation/SERI/IStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "ui/UICSew/CUICSewControl.h"
#include "ui/UICSew/UICSewTrace.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cmath>
#include <cstdio>

namespace UICSew {

namespace {

// The settings an entry records, in ascending order.
constexpr std::int32_t kHistoryTrackedIds[] = {12,  13,  14,  23,  34,  37,  128, 167, 183, 203,
                                               213, 214, 215, 216, 302, 303, 304, 334, 395, 408};

constexpr std::uint16_t kHistoryEntryIds[] = {
    CUICSewModelHistory::kCombinationNumber, CUICSewModelHistory::kThumbnail, CUICSewModelHistory::kPersistentObjectId,
    CUICSewModelHistory::kAllowedInCombination, CUICSewModelHistory::kHasSidewayMotion};

// The value of the parameter in the TEMP layer with fall-through; null when it has none.
PARI::VariantConstPtr historyValueOf(const PARI::CParameter* parameter)
{
    if (parameter == nullptr) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!value.isNull() && value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

// A persistent object id as a long; false when the parameter holds no number.
bool historyObjectIdOf(const PARI::CParameter* parameter, std::int32_t& id)
{
    const PARI::VariantConstPtr value = historyValueOf(parameter);
    if (value.isNull() || !value->isScalar()) {
        return false;
    }
    id = value->getLong();
    return true;
}

// The list index of a value model's float; -1 for what no index can be.
std::int32_t historyIndexOf(float value)
{
    if (!std::isfinite(value) || value <= -2147483648.0F || value >= 2147483647.0F) {
        return -1;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- the history ----

CUICSewModelHistory::CUICSewModelHistory(CUICSewControl* controller) : m_controller(controller)
{
    TCSI_ASSERT(controller != nullptr);
}

CUICSewModelHistory::~CUICSewModelHistory()
{
    releaseEntries();
}

void CUICSewModelHistory::releaseEntries()
{
    std::vector<CHistoryItem*> entries;
    entries.swap(m_entries);
    for (CHistoryItem* entry : entries) {
        entry->release();
    }
}

bool CUICSewModelHistory::isTrackedParameter(std::int32_t id)
{
    return id >= 0 && id < PARI::CParamIdKeySet::kIdCount && getTrackedParameterIds().contains(id);
}

const PARI::CParamIdKeySet& CUICSewModelHistory::getTrackedParameterIds()
{
    static const PARI::CParamIdKeySet ids(
        std::vector<std::int32_t>(std::begin(kHistoryTrackedIds), std::end(kHistoryTrackedIds)));
    return ids;
}

CUICSewModelHistory::CHistoryItem* CUICSewModelHistory::entryAt(std::int32_t index) const
{
    if (index < 0 || index >= static_cast<std::int32_t>(m_entries.size())) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)];
}

float CUICSewModelHistory::getMaximum()
{
    load();
    return static_cast<float>(m_entries.size()) - 1.0F;
}

float CUICSewModelHistory::getMinimum()
{
    return 0.0F;
}

UIF::CUIFPresentationModel* CUICSewModelHistory::entryForValue(float value)
{
    return entryAt(historyIndexOf(value));
}

float CUICSewModelHistory::getValue()
{
    return static_cast<float>(m_selectedIndex);
}

void CUICSewModelHistory::setValue(float value)
{
    m_selectedIndex = historyIndexOf(value);
    if (CHistoryItem* entry = entryAt(m_selectedIndex)) {
        const PARI::ParameterConstPtr id(entry->getEntryValues().findParameter(kPersistentObjectId));
        if (isAnotherPatternNow(*entry, id)) {
            // See NOTE 5.
            g_trace.line(TCSI::kTraceWarning,
                         "CUICSewModelHistory: the pattern of the picked entry is no longer found by its "
                         "id, another one has it now; nothing is selected");
            m_selectedIndex = -1;
        } else {
            m_applied = false;
            m_controller->selectPatternByParameter(id, true);
        }
    }
    notifyObservers();
}

bool CUICSewModelHistory::isAnotherPatternNow(const CHistoryItem& entry, const PARI::ParameterConstPtr& id) const
{
    const PARI::CParameter* recorded = entry.getEntryValues().findParameter(kCombinationNumber);
    if (historyValueOf(recorded).isNull()) {
        return false;
    }
    const PCC::CatalogNodePtr found = m_controller->findPatternByParameter(id);
    if (found.isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr number = found->getProperty(kCombinationNumber);
    return historyValueOf(number.get()).isNull() || !number->isEqual(*recorded);
}

void CUICSewModelHistory::setCapacity(std::int32_t capacity)
{
    m_capacity = capacity < 0 ? 0 : capacity;
}

void CUICSewModelHistory::addEntry(const PCC::CatalogNodeConstPtr& node)
{
    if (node.isNull() || m_capacity == 0) {
        return;
    }
    load();
    const PARI::ParameterConstPtr id = node->getProperty(kPersistentObjectId);
    if (historyValueOf(id.get()).isNull()) {
        return;
    }
    CHistoryItem* entry = nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const PARI::CParameter* held = (*it)->getEntryValues().findParameter(kPersistentObjectId);
        if (held == nullptr || !held->isEqual(*id)) {
            continue;
        }
        if (it == m_entries.begin()) {
            (*it)->refresh();
            save();
            return;
        }
        entry = *it;
        m_entries.erase(it);
        break;
    }
    if (entry == nullptr) {
        PARI::CReadParamSet properties;
        node->getProperties(properties);
        entry = new CHistoryItem(properties, PARI::CRwParamSet(), m_controller);
        entry->addRef();
    }
    m_entries.insert(m_entries.begin(), entry);
    entry->refresh();
    while (static_cast<std::int32_t>(m_entries.size()) > m_capacity) {
        CHistoryItem* oldest = m_entries.back();
        m_entries.pop_back();
        oldest->release();
    }
    m_selectedIndex = 0;
    notifyObservers();
    save();
}

void CUICSewModelHistory::selectEntryOfNode(const PCC::CatalogNodeConstPtr& node)
{
    load();
    m_selectedIndex = -1;
    std::int32_t id = 0;
    if (!node.isNull() && historyObjectIdOf(node->getProperty(kPersistentObjectId).get(), id)) {
        for (std::size_t index = 0; index < m_entries.size(); ++index) {
            if (m_entries[index]->getObjectId() == id) {
                m_selectedIndex = static_cast<std::int32_t>(index);
                break;
            }
        }
    }
    notifyObservers();
}

void CUICSewModelHistory::applySelectedEntry()
{
    if (m_applied) {
        return;
    }
    m_applied = true;
    if (CHistoryItem* entry = entryAt(m_selectedIndex)) {
        // A copy: a receiver on this thread may change the list or the entry while the requests
        // go out.
        const PARI::CRwParamSet settings(entry->getHistoryValues());
        send(settings);
    }
}

// An empty pointer clears the filter; a parameter with a value takes the place of the filter's
// parameter of its id, and one without a value removes it.
void CUICSewModelHistory::setFilterParameter(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        m_filter.clear();
    } else if (historyValueOf(parameter.get()).isNull()) {
        m_filter.removeParameter(parameter->getId());
    } else {
        m_filter.addParameter(parameter);
    }
    for (CHistoryItem* entry : m_entries) {
        entry->setEnabled(matchesFilter(entry->getEntryValues()));
    }
    notifyObservers();
}

// True unless a filter parameter that the entry values hold too differs: for the thumbnail only
// whether each side has one, for every other id the effective value.
bool CUICSewModelHistory::matchesFilter(const PARI::IParameterSet& entryValues) const
{
    PARI::CReadParamSet::Iterator at;
    m_filter.begin(at);
    while (m_filter.hasNext(at)) {
        const PARI::ParameterConstPtr wanted = m_filter.getNext(at);
        const PARI::CParameter* held = entryValues.findParameter(wanted->getId());
        if (held == nullptr) {
            continue;
        }
        if (wanted->getId() == kThumbnail) {
            if (historyValueOf(wanted.get()).isNull() != historyValueOf(held).isNull()) {
                return false;
            }
        } else if (!held->isEqual(*wanted)) {
            return false;
        }
    }
    return true;
}

// ---- the file ----

// The file is outside input (the update component brings it back from the memory stick): it is
// read only as far as its input stays good, never beyond the capacity, and an entry keeps only
// the parameters that an entry may hold (see CHistoryItem).
void CUICSewModelHistory::load()
{
    if (!m_entries.empty() || m_capacity <= 0) {
        return;
    }
    SERI::CTextFileInput input(m_fileName, SERI::kFormatBinary);
    if (input.getStatus() != SERI::kStreamGood) {
        return;
    }
    SERI::ISerContext& context = input.getContext();
    std::int32_t version = 0;
    SERI::addSimple(context, "Version", version);
    if (input.getStatus() != SERI::kStreamGood || version != kFileVersion) {
        g_trace.line(TCSI::kTraceWarning,
                     std::string("CUICSewModelHistory: ") + kFileName + " has no readable version 1");
        return;
    }
    std::int32_t count = 0;
    SERI::addSimple(context, "NrOfHistoryItems", count);
    if (count > m_capacity) {
        count = m_capacity;
    }
    for (std::int32_t index = 0; index < count && input.getStatus() == SERI::kStreamGood; ++index) {
        PARI::CRwParamSet entryValues;
        PARI::CRwParamSet historyValues;
        PARI::CParameterEEPromArchive::CValueStreamer entryStreamer("EntryValues", entryValues);
        PARI::CParameterEEPromArchive::CValueStreamer historyStreamer("HistoryValues", historyValues);
        context.addCollection(entryStreamer);
        context.addCollection(historyStreamer);
        // See NOTE 4.
        if (input.getStatus() != SERI::kStreamGood) {
            g_trace.line(TCSI::kTraceWarning,
                         std::string("CUICSewModelHistory: ") + kFileName + " ends within an entry");
            break;
        }
        if (historyValueOf(entryValues.findParameter(kPersistentObjectId)).isNull()) {
            g_trace.line(TCSI::kTraceWarning,
                         std::string("CUICSewModelHistory: an entry of ") + kFileName + " has no persistent object id");
            continue;
        }
        auto* entry = new CHistoryItem(entryValues, historyValues, m_controller);
        entry->addRef();
        m_entries.push_back(entry);
    }
    // See NOTE 2.
    if (!m_entries.empty()) {
        notifyObservers();
    }
}

void CUICSewModelHistory::save() const
{
    // Whole or not at all: a cut file would lose the whole history at the next start.
    const bool saved = SDDI::writeFileWhole(m_fileName, SERI::kFormatBinary, [this](SERI::CTextFileOutput& output) {
        SERI::ISerContext& context = output.getContext();
        std::int32_t version = kFileVersion;
        auto count = static_cast<std::int32_t>(m_entries.size());
        SERI::addSimple(context, "Version", version);
        SERI::addSimple(context, "NrOfHistoryItems", count);
        for (CHistoryItem* entry : m_entries) {
            PARI::CRwParamSet entryValues(entry->getEntryValues());
            PARI::CRwParamSet historyValues(entry->getHistoryValues());
            PARI::CParameterEEPromArchive::CValueStreamer entryStreamer("EntryValues", entryValues);
            PARI::CParameterEEPromArchive::CValueStreamer historyStreamer("HistoryValues", historyValues);
            context.addCollection(entryStreamer);
            context.addCollection(historyStreamer);
        }
    });
    if (!saved) {
        g_trace.line(TCSI::kTraceError, std::string("CUICSewModelHistory: cannot write ") + kFileName);
    }
}

// ---- one entry ----

CUICSewModelHistory::CHistoryItem::CHistoryItem(const PARI::IParameterSet& entryValues,
                                                const PARI::IParameterSet& historyValues, CUICSewControl* controller)
    : m_controller(controller)
{
    TCSI_ASSERT(controller != nullptr);
    for (std::uint16_t id : kHistoryEntryIds) {
        if (const PARI::CParameter* parameter = entryValues.findParameter(id)) {
            m_entryValues.addParameter(parameter->clone());
        }
    }
    // See NOTE 3.
    PARI::IParameterSet::Iterator at;
    historyValues.begin(at);
    while (historyValues.hasNext(at)) {
        const std::int32_t id = historyValues.getNextId(at);
        if (isTrackedParameter(id)) {
            m_historyValues.addParameter(historyValues.findParameter(static_cast<std::uint16_t>(id))->clone());
        }
    }
    historyObjectIdOf(m_entryValues.findParameter(kPersistentObjectId), m_objectId);
}

CUICSewModelHistory::CHistoryItem::~CHistoryItem()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
    }
}

bool CUICSewModelHistory::CHistoryItem::isEntryParameter(std::int32_t id)
{
    for (std::uint16_t entryId : kHistoryEntryIds) {
        if (entryId == id) {
            return true;
        }
    }
    return false;
}

std::string CUICSewModelHistory::CHistoryItem::makeText() const
{
    const PARI::VariantConstPtr value = historyValueOf(m_entryValues.findParameter(kCombinationNumber));
    if (value.isNull()) {
        return std::string();
    }
    char number[32] = {};
    if (value->isFloat()) {
        std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(value->getFloat()));
        return number;
    }
    if (value->isLong()) {
        std::snprintf(number, sizeof(number), "%d", static_cast<int>(value->getLong()));
        return number;
    }
    if (value->isString()) {
        return value->getString().substr(0, kMaxTextLength);
    }
    return std::string();
}

UIF::IUIFTextProvider* CUICSewModelHistory::CHistoryItem::getTextProvider()
{
    if (m_textProvider == nullptr) {
        // An empty text gives a provider of no text.
        m_textProvider = new UIF::CUIFSimpleTextProvider(makeText().c_str(), true);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

UIF::IUIFBitmapProvider* CUICSewModelHistory::CHistoryItem::getBitmapProvider()
{
    if (m_bitmapMade) {
        return m_bitmapProvider;
    }
    m_bitmapMade = true;
    const PARI::VariantConstPtr value = historyValueOf(m_entryValues.findParameter(kThumbnail));
    if (value.isNull() || !value->isByteArray()) {
        return nullptr;
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    m_bitmapProvider = new UIF::CUIFStreamedBitmapProvider;
    m_bitmapProvider->addRef();
    m_bitmapProvider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
    m_bitmapProvider->decodeImage(bytes.getData(), bytes.getSize());
    return m_bitmapProvider;
}

// See NOTE 1.
bool CUICSewModelHistory::CHistoryItem::isEnabled()
{
    return UIF::CUIFDefaultPresentationModel::isEnabled() && m_controller->isSelectionAllowed();
}

// Each recorded setting is the value last reported for its id; only the settings whose TEMP
// layer holds a value (the user changed them for the pattern) are kept, and always the pattern
// family.
void CUICSewModelHistory::CHistoryItem::refresh()
{
    m_historyValues.clear();
    for (std::int32_t id : kHistoryTrackedIds) {
        const PARI::ParameterConstPtr parameter =
            PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id));
        if (historyValueOf(parameter.get()).isNull()) {
            continue;
        }
        if (id == kPatternFamilyIndex || !parameter->isNull(PARI::CParameter::eTemporaryLayer, false)) {
            m_historyValues.addParameter(parameter->clone());
        }
    }
}

} // namespace UICSew

// NOTE 1: The history's filter sets each entry's enabled flag; the controller decides whether
// any pattern may be selected now. An entry is enabled only when both allow it, so that an entry
// whose pattern does not fit the filter (a pattern not allowed in combination mode, while the
// machine is in it) shows as disabled.
//
// NOTE 2: load runs from getMaximum, which a list widget asks while it draws. A read that found
// no entry (no file, another version) does not notify: the list is unchanged, and a notification
// would have the widget draw again, ask getMaximum again and read the file again without end.
//
// NOTE 3: The recorded settings of an entry are sent back as change requests when the user picks
// it. Of a file (which may come from a memory stick) only the settings that the history records
// are kept, so that an entry can never ask for any other parameter to change.
//
// NOTE 4: Of a file cut off or damaged within an entry, that entry is left out rather than listed
// with what could be read of it (a button without a number or a pattern to select). An entry
// without a persistent object id is left out too: the history never records one (addEntry), and
// picking it would ask the controller to select a pattern by no parameter at all.
//
// NOTE 5: An entry finds its pattern again by the persistent object id alone, so an entry whose
// id has come to name another pattern would select that one and send it the recorded settings:
// an entry of a file from before the factory stitches had ids of their own across the catalogues
// (1 and up in each; "Straight stitch" was 1 in "Practical"), read on a root whose catalogues
// have the new ids, finds no factory stitch but may find the entry of the personal programme that
// has the id; so may an entry of a personal stitch deleted since, whose id a later one got. The
// entry's pattern number tells the two apart: the pattern found must carry the number that the
// entry recorded. An entry without a number is not checked.
