/*
 * Parameter messages drive this code: a recognised id selects m_family, a pointer into the table
 * m_id2Family, and later foot names are loaded through that family. m_footLoaded records whether
 * the last load succeeded and decides whether a new recognition loads, reloads, clears or leaves
 * the foot. A requested foot name is loaded first and then requested as the current foot name; the
 * change of that parameter comes back through onCurrentFootName, which saves "PFR" or loads the
 * foot. The start handler compares the announced foot name with the same m_family, so a new
 * recognition can turn a loaded foot into a refused start.
 */
#include "drives/PFRTalix2/CPresserFootLoader.h"

#include "drives/PFRTalix2/CPFRLocalFactory.h"
#include "drives/PFRTalix2/PfrTrace.h"
#include "machine/CCVI/EConditionItem.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"

namespace PFRTalix2 {

namespace {

// The value of the parameter in the TEMP layer with fall-through, when it is of the type.
std::optional<std::string> loaderText(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->getType() != PARI::CVariant::eString) {
        return std::nullopt;
    }
    return value->getString();
}

// Unlike loaderText, this and loaderLong do not test for a null parameter; both message handlers
// return on null before they call them.
std::optional<bool> loaderBoolean(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->getType() != PARI::CVariant::eBool) {
        return std::nullopt;
    }
    return value->getBool();
}

std::optional<std::int32_t> loaderLong(const PARI::ParameterConstPtr& parameter)
{
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->getType() != PARI::CVariant::eLong) {
        return std::nullopt;
    }
    return value->getLong();
}

} // namespace

CPresserFootLoader::CPresserFootLoader() : m_pfrSet(std::make_unique<PARI::CPublicParamSetPacker>(kSetName)) {}

CPresserFootLoader::~CPresserFootLoader()
{
    // Leaves the start permission before the rows go, because the start handler reads m_family,
    // which points into the table.
    deactivate();
    clearTable();
}

void CPresserFootLoader::clearTable()
{
    for (CId2PresserFootFamily* row : m_id2Family) {
        delete row;
    }
    m_id2Family.clear();
    // The selected family was one of the deleted rows, so the pointer must go with them.
    m_family = nullptr;
}

void CPresserFootLoader::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "LoadOnOpticRecognized", m_loadOnOpticRecognized);
    SERI::addSimple(context, "RememberLastSelectedFoot", m_rememberLastSelectedFoot);
    SERI::addSimple(context, "SaveFoot", m_saveFoot);
    SERI::addSimple(context, "WrongFamilyCondition", m_wrongFamilyCondition);
    SERI::CComplexCollection<std::vector<CId2PresserFootFamily*>> table("Id2Family", &m_id2Family,
                                                                        &CPFRLocalFactory::instance());
    context.addCollection(table);
    // 0 stands for "no condition item configured" and makes sendConditionItem do nothing.
    m_conditionItem = m_wrongFamilyCondition.empty() ? 0 : CCVI::getConditionItem(m_wrongFamilyCondition);
}

SERI::IInputStreamer& CPresserFootLoader::readFrom(SERI::IInputStreamer& streamer)
{
    // Deletes the old rows first, so that a second read neither leaks them nor mixes them with the
    // new ones.
    clearTable();
    SERI::IComplexType::readFrom(streamer);
    // The item named by what was just read (serialize looked up the former name).
    m_conditionItem = m_wrongFamilyCondition.empty() ? 0 : CCVI::getConditionItem(m_wrongFamilyCondition);
    // The rows fetch the shared default set through the loader, which owns them and so outlives
    // them.
    for (CId2PresserFootFamily* row : m_id2Family) {
        row->setDefaultSetSource(this);
    }
    return streamer;
}

bool CPresserFootLoader::readConfiguration()
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool configured = persistence != nullptr && persistence->loadObject(*this, kClassName);
    if (!configured) {
        g_trace.line(TCSI::kTraceError, std::string(kClassName) + " cannot be loaded");
    }
    // Loaded apart from the configuration, so a failure above does not skip it and both errors
    // reach the trace.
    const bool setLoaded = m_pfrSet->load();
    if (!setLoaded) {
        g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + kSetName + " cannot be loaded");
    }
    return configured && setLoaded;
}

bool CPresserFootLoader::resolveRelations()
{
    CMsgPARParameterChangedReceiver::registerParameter(kOpticRecognizedId, true);
    CMsgPARParameterChangedReceiver::registerParameter(kCurrentFootNameId, true);
    CMsgPARParameterChangedReceiver::registerParameter(kLmsRequiredId, true);
    CMsgPARChangeParameterReceiver::registerParameter(kFootNameId, true);
    CMsgPARChangeParameterReceiver::registerParameter(kRecognizedId, true);
    return true;
}

void CPresserFootLoader::initialize(const SYMI::CConfirmationTokenPtr&)
{
    activate();
}

CId2PresserFootFamily* CPresserFootLoader::findFamily(std::int32_t id) const
{
    for (CId2PresserFootFamily* row : m_id2Family) {
        if (row->getId() == id) {
            return row;
        }
    }
    return nullptr;
}

// Judges the foot name last announced, not a name that is merely requested. Without a family or a
// text value the answer is false, which counts as a misfit at the start.
bool CPresserFootLoader::isSelectedFootInFamily() const
{
    if (m_family == nullptr) {
        return false;
    }
    const std::optional<std::string> foot = loaderText(PARI::CMsgPARParameterChanged::getParameter(kFootNameId));
    return foot.has_value() && m_family->isFootOfFamily(*foot);
}

// Loads the default set at the first use and keeps it for all families. The loader keeps
// ownership, so the returned pointer must not be deleted; null means the set could not be loaded.
const PARI::IParameterSet* CPresserFootLoader::getDefaultFootSet()
{
    if (m_defaultSet == nullptr) {
        auto set = std::make_unique<PARI::CParamSetPacker>(CId2PresserFootFamily::kDefaultSetName);
        PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
        if (persistence == nullptr || !persistence->hasClass(set->getName()) ||
            !PARI::CPublicParamSetPacker::loadPacked(*persistence, *set)) {
            g_trace.line(TCSI::kTraceError, std::string("the parameter set ") + CId2PresserFootFamily::kDefaultSetName +
                                                " cannot be loaded");
            return nullptr; // tried again at the next use
        }
        m_defaultSet = std::move(set);
    }
    return &m_defaultSet->getParameterSet();
}

void CPresserFootLoader::sendConditionItem(bool fulfilled)
{
    if (m_conditionItem != 0) {
        CMsgCCVConditionItemStateChangedSender::send(static_cast<CCVI::EConditionItem>(m_conditionItem), fulfilled,
                                                     false);
    }
}

// Without a family nothing is loaded and m_footLoaded keeps its value; with one, m_footLoaded
// takes the result, so a failed load also resets it.
bool CPresserFootLoader::setFoot(const std::string& name)
{
    bool loaded = false;
    if (m_family != nullptr) {
        loaded = m_family->loadFoot(name);
        m_footLoaded = loaded;
    }
    // Checked after the load, against the announced name. A misfit is not reported here; the item
    // becomes unfulfilled at a refused start.
    if (isSelectedFootInFamily()) {
        sendConditionItem(true);
    }
    return loaded;
}

void CPresserFootLoader::announcePossibleNames()
{
    std::vector<std::string> names;
    if (m_family != nullptr && m_family->loadFamilySet()) {
        m_family->addPossibleNames(names);
    }
    // Names of the attached family come first. With LoadOnOpticRecognized off, the other families
    // follow; with it on and no family selected, an empty list is announced.
    if (!m_loadOnOpticRecognized) {
        for (CId2PresserFootFamily* row : m_id2Family) {
            if (row != m_family && row->loadFamilySet()) {
                row->addPossibleNames(names);
            }
        }
    }
    CMsgPARParameterChangedSender::send(
        PARI::ParameterConstPtr(new PARI::CParameter(kPossibleNamesId, PARI::VariantPtr(new PARI::CVariant(names)))));
}

void CPresserFootLoader::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    switch (parameter->getId()) {
    case kOpticRecognizedId:
        if (const std::optional<std::int32_t> id = loaderLong(parameter)) {
            onOpticRecognized(*id);
        }
        break;
    case kCurrentFootNameId:
        onCurrentFootName(parameter);
        break;
    case kLmsRequiredId:
        // A missing value or one of another type counts as "not required", which keeps the start
        // check in force.
        m_lmsRequired = loaderBoolean(parameter).value_or(false);
        break;
    default:
        break;
    }
}

void CPresserFootLoader::onOpticRecognized(std::int32_t id)
{
    // Withdraws an earlier wrong-family report; the next start judges the new family afresh.
    sendConditionItem(true);
    m_family = findFamily(id);
    if (m_family != nullptr) {
        // With the default settings (LoadOnOpticRecognized off, SaveFoot on) the first recognition
        // loads the remembered foot. A later one with a foot loaded changes just m_family and the
        // names, so the foot stays even if it belongs to another family.
        if (!m_footLoaded) {
            const std::optional<std::string> remembered =
                loaderText(PARI::CMsgPARParameterChanged::getParameter(kCurrentFootNameId));
            if (m_saveFoot && remembered.has_value()) {
                setFoot(*remembered);
            } else {
                m_family->clearFoot();
            }
        } else if (m_loadOnOpticRecognized) {
            if (m_rememberLastSelectedFoot) {
                m_footLoaded = m_family->reload();
            } else {
                m_family->clearFoot();
            }
        }
    }
    announcePossibleNames();
}

void CPresserFootLoader::onCurrentFootName(const PARI::ParameterConstPtr& parameter)
{
    const std::optional<std::string> current = loaderText(parameter);
    if (!current.has_value()) {
        // No value in any layer read means the current foot was cleared, and that state is saved
        // too. A value that is not text is ignored.
        if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
            m_pfrSet->save();
        }
        return;
    }
    const std::optional<std::string> selected = loaderText(PARI::CMsgPARParameterChanged::getParameter(kFootNameId));
    // Equal names mean the foot is already announced, so saving is enough and a second load is
    // avoided. If "3A" is announced and the current name becomes "3A", the set is saved; another
    // name is loaded instead. A missing announced name also counts as different.
    if (selected == current) {
        m_pfrSet->save();
    } else {
        setFoot(*current);
    }
}

void CPresserFootLoader::onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull()) {
        return;
    }
    if (parameter->getId() == kFootNameId) {
        if (const std::optional<std::string> name = loaderText(parameter)) {
            onFootNameRequested(*name);
        }
    } else if (parameter->getId() == kRecognizedId) {
        if (const std::optional<bool> recognized = loaderBoolean(parameter)) {
            onRecognizedRequested(*recognized);
        }
    }
}

void CPresserFootLoader::onFootNameRequested(const std::string& name)
{
    // A foot that cannot be loaded must not become the current foot, so the remembered name stays
    // as it was.
    if (!setFoot(name)) {
        return;
    }
    CMsgPARChangeParameterSender::send(
        PARI::ParameterConstPtr(new PARI::CParameter(kCurrentFootNameId, PARI::VariantPtr(new PARI::CVariant(name)))));
    announcePossibleNames();
}

void CPresserFootLoader::onRecognizedRequested(bool recognized)
{
    // Only a loaded foot confirmed with true is left alone. False, or true with no foot loaded,
    // goes on to clear the foot.
    m_footLoaded = m_footLoaded && recognized;
    if (m_footLoaded) {
        return;
    }
    sendConditionItem(true);
    if (m_family != nullptr) {
        m_family->clearFoot();
    }
    // A parameter without a value asks for the current foot name to be cleared. m_family stays
    // selected, so the names announced next still fit the attached foot.
    CMsgPARChangeParameterSender::send(PARI::ParameterConstPtr(new PARI::CParameter(kCurrentFootNameId)));
    announcePossibleNames();
}

void CPresserFootLoader::onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart*)
{
    // A start is refused after start() was called, while the length sensor is not required and the
    // announced foot is outside the family. An unknown id leaves no family and is therefore
    // refused too. Each path answers the message once, with deny or confirm.
    if (m_started && !m_lmsRequired && !isSelectedFootInFamily()) {
        g_trace.line(TCSI::kTraceInfo, "the selected presser foot does not fit the attached one: start refused");
        deny();
        sendConditionItem(false);
        return;
    }
    confirm();
}

} // namespace PFRTalix2
