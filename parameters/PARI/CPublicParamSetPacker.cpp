#include "parameters/PARI/CPublicParamSetPacker.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARClearParameterLayer.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARResetParameterToFactory.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CParamValueGate.h"
#include "parameters/PARI/CParameterSetValueStreamer.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/PariTrace.h"
#include "persistence/PLA/IClassClass.h"
#include "persistence/PLAI/CAccessSynch.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "platform/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace PARI {

// Receives the change requests of the set's ids and every settings message, on the thread of
// the component that created the public set; announces the changes. Owned by the public set.
class CPublicParamSetPacker::CParamSetMsgHandler
    : public CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
      public CMsgPARParameterChanged::CMsgPARParameterChangedSender,
      public CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver,
      public CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver,
      public CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    // A null packer is a programming error (assertion).
    CParamSetMsgHandler(CParamSetPacker* packer, CPublicParamSetPacker* owner) : m_packer(packer), m_owner(owner)
    {
        TCSI_ASSERT(packer != nullptr && owner != nullptr);
    }

    void onMsgPARChangeParameter(CMsgPARChangeParameter* message) override;
    void onMsgPARResetParameterToFactory(CMsgPARResetParameterToFactory* message) override;
    void onMsgPARClearParameterLayer(CMsgPARClearParameterLayer* message) override;
    void onMsgPARSaveParameterSettings(CMsgPARSaveParameterSettings* message) override;

private:
    CParamSetPacker* m_packer;
    CPublicParamSetPacker* m_owner;
};

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARChangeParameter(CMsgPARChangeParameter* message)
{
    const ParameterConstPtr requested = message->getParameter();
    if (requested.isNull() || !m_packer->getParameterSet().contains(requested->getId())) {
        return;
    }
    const ParameterConstPtr filtered = m_owner->filterChange(requested);
    if (filtered.isNull()) {
        return;
    }
    const ParameterPtr target = m_packer->getParameter(filtered->getId());
    if (target.isNull()) {
        return;
    }
    // Held, so that its address cannot be taken by the new value's variant.
    const VariantConstPtr before = target->getValue(CParameter::eTemporaryLayer, false);
    const ParameterConstPtr changed = m_packer->applyTempValue(filtered);
    if (changed.isNull()) {
        return;
    }
    // Every stored TEMP value is a new variant: the same one means the parameter kept its value
    // (a value outside its run-time range, or one that could not be converted). Nothing changed.
    if (!before.isNull() && changed->getValue(CParameter::eTemporaryLayer, false).get() == before.get()) {
        return;
    }
    send(changed);
    m_owner->announce(changed);
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARClearParameterLayer(CMsgPARClearParameterLayer* message)
{
    const std::int32_t layer = message->getLayer();
    // Outside input (scripts, the PC): a layer that cannot be cleared must not stop the machine.
    if (!message->isClearableLayer()) {
        g_trace.line(TCSI::kTraceError, "CMsgPARClearParameterLayer: the layer ", std::to_string(layer).c_str(),
                     " cannot be cleared; ignored");
        return;
    }
    CReadParamSet cleared;
    CRwParamSet& set = m_packer->getParameterSet();
    CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        const ParameterPtr parameter = set.getNext(at);
        if (!parameter->hasLayerValue(layer) ||
            !m_owner->approveLayerClear(ParameterConstPtr(parameter.get()), layer)) {
            continue;
        }
        cleared.addParameter(m_packer->clearLayerOf(parameter->getId(), layer));
    }
    if (cleared.getCount() == 0) {
        return;
    }
    send(cleared);
    m_owner->announce(cleared);
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARResetParameterToFactory(
    CMsgPARResetParameterToFactory* message)
{
    CReadParamSet changed;
    m_packer->resetToFactory(changed, static_cast<std::uint32_t>(message->getAppScope()));
    if (changed.getCount() == 0) {
        return;
    }
    if (m_owner->maySave()) {
        m_owner->store();
    }
    send(changed);
    m_owner->announce(changed);
}

void CPublicParamSetPacker::CParamSetMsgHandler::onMsgPARSaveParameterSettings(CMsgPARSaveParameterSettings*)
{
    m_owner->save();
}

// ---- CPublicParamSetPacker::CPublicParamSetPackerCB -----------------------------------------

ParameterConstPtr CPublicParamSetPacker::CPublicParamSetPackerCB::filterChange(const ParameterConstPtr& requested)
{
    return requested;
}

bool CPublicParamSetPacker::CPublicParamSetPackerCB::approveLayerClear(const ParameterConstPtr&, std::int32_t)
{
    return true;
}

void CPublicParamSetPacker::CPublicParamSetPackerCB::onParameterChanged(const ParameterConstPtr&) {}

bool CPublicParamSetPacker::CPublicParamSetPackerCB::maySave()
{
    return true;
}

// ---- CPublicParamSetPacker ------------------------------------------------------------------

CPublicParamSetPacker::CPublicParamSetPacker(const std::string& name)
    : m_persistent(true), m_packer(std::make_unique<CParamSetPacker>(name)),
      m_handler(std::make_unique<CParamSetMsgHandler>(m_packer.get(), this))
{
}

CPublicParamSetPacker::CPublicParamSetPacker(const IParameterSet& set)
    : m_persistent(false), m_packer(std::make_unique<CParamSetPacker>(set)),
      m_handler(std::make_unique<CParamSetMsgHandler>(m_packer.get(), this))
{
    subscribeAndAnnounce();
}

CPublicParamSetPacker::~CPublicParamSetPacker()
{
    m_handler.reset();
    m_packer.reset();
}

PLAI::IPersistenceMGR* CPublicParamSetPacker::persistence() const
{
    return m_persistence != nullptr ? m_persistence : PLAI::IPersistenceMGR::getInstance();
}

bool CPublicParamSetPacker::load()
{
    TCSI_ASSERT(m_persistent);
    PLAI::IPersistenceMGR* manager = persistence();
    bool loaded = false;
    if (manager == nullptr) {
        g_trace.line(TCSI::kTraceError, "CPublicParamSetPacker: no persistence to load ", m_packer->getName(), " from");
    } else {
        loaded = loadPacked(*manager, *m_packer);
    }
    subscribeAndAnnounce();
    return loaded;
}

bool CPublicParamSetPacker::loadPacked(PLAI::IPersistenceMGR& manager, CParamSetPacker& packer)
{
    if (!manager.loadObject(packer) && !loadFactoryDefaults(manager, packer)) {
        return false;
    }
    addMissingFactoryParameters(packer);
    return true;
}

void CPublicParamSetPacker::addMissingFactoryParameters(CParamSetPacker& packer)
{
    // Without the program's factory data set or a class catalog there is nothing to compare with.
    if (platform::factoryDataFolder().empty() || PLA::IClassClass::getClassList() == nullptr) {
        return;
    }
    const PLA::IClassClass* entry = PLA::IClassClass::findClass(packer.getName());
    if (entry == nullptr) {
        return;
    }
    // The factory definitions as the program ships them (see NOTE 2).
    const std::string name = "V/Import/ParameterSet" + std::to_string(entry->getObjectId());
    const std::vector<std::string> files = platform::findFactoryFiles(name, ".xml");
    const auto found = std::find_if(files.begin(), files.end(), [&name](const std::string& path) {
        return path.size() == name.size() + 4; // the name and ".xml", not those of other ids
    });
    if (found == files.end()) {
        return;
    }
    std::ifstream file(platform::factoryDataFolder() + "/" + *found, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    CRwParamSet factory;
    SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(factory);
    if (!file || streamer.getStatus() != SERI::kStreamGood) {
        g_trace.line(TCSI::kTraceError,
                     "CPublicParamSetPacker: the factory definitions cannot be read: ", found->c_str());
        return;
    }
    CRwParamSet& set = packer.getParameterSet();
    std::string added;
    CRwParamSet::Iterator at;
    factory.begin(at);
    while (factory.hasNext(at)) {
        const ParameterPtr parameter = factory.getNext(at);
        if (!set.contains(parameter->getId())) {
            set.addParameter(parameter);
            if (!added.empty()) {
                added += ' ';
            }
            added += std::to_string(parameter->getId());
        }
    }
    if (!added.empty()) {
        CParameterSetValueStreamer::applyEepromValues(set);
        g_trace.line(TCSI::kTraceInfo, "CPublicParamSetPacker: the set ", packer.getName(),
                     " takes the factory definitions of the parameters it lacks: ", added.c_str());
    }
}

bool CPublicParamSetPacker::loadFactoryDefaults(PLAI::IPersistenceMGR& manager, CParamSetPacker& packer)
{
    // The factory's "ParameterSet" of a set has the object id of the set's class (see NOTE 1).
    const PLA::IClassClass* entry = PLA::IClassClass::findClass(packer.getName());
    if (entry == nullptr) {
        return false;
    }
    CRwParamSet& set = packer.getParameterSet();
    const std::uint16_t previous = set.getObjectId();
    set.setObjectId(entry->getObjectId());
    if (!manager.loadObject(set, "ParameterSet")) {
        set.setObjectId(previous);
        return false;
    }
    CParameterSetValueStreamer::applyEepromValues(set);
    return true;
}

void CPublicParamSetPacker::subscribeAndAnnounce()
{
    CRwParamSet& set = m_packer->getParameterSet();
    CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        m_handler->registerParameter(static_cast<std::uint16_t>(set.getNextId(at)), true);
    }
    m_handler->send(set);
}

void CPublicParamSetPacker::save()
{
    if (!m_packer->isModified()) {
        return;
    }
    CReadParamSet moved;
    m_packer->makeTempPermanent(moved);
    CReadParamSet cleared;
    m_packer->clearLayer(CParameter::eTemporaryLayer, cleared);
    if (maySave()) {
        store();
    }
}

void CPublicParamSetPacker::store()
{
    PLAI::IPersistenceMGR* manager = persistence();
    if (manager == nullptr) {
        g_trace.line(TCSI::kTraceError, "CPublicParamSetPacker: no persistence to store ", m_packer->getName(), " in");
        return;
    }
    if (!mayStoreWhole()) {
        return;
    }
    PLAI::CAccessSynch stored;
    manager->storeObject(*m_packer, &stored);
    stored.wait();
}

bool CPublicParamSetPacker::mayStoreWhole()
{
    CRwParamSet& set = m_packer->getParameterSet();
    CRwParamSet::Iterator at;
    set.begin(at);
    while (set.hasNext(at)) {
        const ParameterPtr parameter = set.getNext(at);
        const CVariant* unstorable = CParamValueGate::firstUnstorable(*parameter);
        if (unstorable == nullptr) {
            continue;
        }
        // See NOTE 3: said once until a store of the set goes ahead again.
        if (!m_storeRefusalSaid) {
            m_storeRefusalSaid = true;
            const std::int16_t id = static_cast<std::int16_t>(parameter->getId());
            g_trace.line(TCSI::kTraceError, "CPublicParamSetPacker: ", CParamInfo::getName(id),
                         " (" + std::to_string(id) + ") holds ",
                         unstorable->isString() ? "a text" : "a list with a text",
                         " longer than the " + std::to_string(CParamValueGate::kMaxStoredTextBytes) +
                             " bytes that the stored form writes; the set ",
                         m_packer->getName(), " is not stored and keeps what was stored before");
        }
        return false;
    }
    m_storeRefusalSaid = false;
    return true;
}

ParameterConstPtr CPublicParamSetPacker::getParameter(std::uint16_t id) const
{
    const CParamSetPacker& packer = *m_packer;
    return packer.getParameter(id);
}

CRwParamSet& CPublicParamSetPacker::getParameterSet() const
{
    TCSI_ASSERT(m_packer != nullptr);
    return m_packer->getParameterSet();
}

void CPublicParamSetPacker::addCallback(CPublicParamSetPackerCB* callback)
{
    if (callback != nullptr && std::find(m_callbacks.begin(), m_callbacks.end(), callback) == m_callbacks.end()) {
        m_callbacks.push_back(callback);
    }
}

void CPublicParamSetPacker::removeCallback(CPublicParamSetPackerCB* callback)
{
    std::erase(m_callbacks, callback);
}

ParameterConstPtr CPublicParamSetPacker::filterChange(const ParameterConstPtr& requested) const
{
    ParameterConstPtr result = requested;
    for (CPublicParamSetPackerCB* callback : m_callbacks) {
        result = callback->filterChange(result);
    }
    return result;
}

bool CPublicParamSetPacker::approveLayerClear(const ParameterConstPtr& parameter, std::int32_t layer) const
{
    return std::all_of(m_callbacks.begin(), m_callbacks.end(), [&](CPublicParamSetPackerCB* callback) {
        return callback->approveLayerClear(parameter, layer);
    });
}

bool CPublicParamSetPacker::maySave() const
{
    return std::all_of(m_callbacks.begin(), m_callbacks.end(),
                       [](CPublicParamSetPackerCB* callback) { return callback->maySave(); }) &&
           m_persistent;
}

void CPublicParamSetPacker::announce(const ParameterConstPtr& parameter)
{
    for (CPublicParamSetPackerCB* callback : m_callbacks) {
        callback->onParameterChanged(parameter);
    }
    if (m_autoSave) {
        save();
    }
}

void CPublicParamSetPacker::announce(const CReadParamSet& parameters)
{
    CReadParamSet::Iterator at;
    parameters.begin(at);
    while (parameters.hasNext(at)) {
        const ParameterConstPtr parameter = parameters.getNext(at);
        for (CPublicParamSetPackerCB* callback : m_callbacks) {
            callback->onParameterChanged(parameter);
        }
    }
    if (m_autoSave) {
        save();
    }
}

} // namespace PARI

// NOTE 1: a set that nothing stored holds (a fresh machine) starts from its definitions in the
// factory data: the "ParameterSet" object whose object id is the class id of the set's class in
// the class catalog, taken in from "V:\Import\ParameterSet<id>.xml" the first time and read from
// the archive later. Only when that is missing too does the set stay as it was. The first save
// stores the packer with its reference to that object, so that later loads find the set itself.

// NOTE 2: a machine root made by an earlier version of the program keeps the sets it stored then
// and the factory definitions it took in then (they are taken in once and never renewed), both
// without the parameters that the factory data added since (the machine set's mounted tools, for
// example), which would be missing for good. A loaded set therefore takes each parameter it lacks
// from the program's own factory data set, with its factory default and range and no TEMP or USER
// value; what the set already holds is left as it is. The next save stores the completed set.

// NOTE 3: the stored form writes a text with a 16-bit length; a longer one cannot be written, and
// the store of the whole set would fail in the middle. Values from outside are held to shorter
// bounds where they enter (CParamValueGate), so only the machine's own code could put such a text
// into a set. Then the set is not stored at all: the record stored before stays whole, with every
// value it held, and one Error line says why; later saves that meet the same text say nothing more
// until a store of the set goes ahead again.
