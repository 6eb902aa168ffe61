#include "drives/PFRTalix2/CId2PresserFootFamily.h"

#include "drives/PFRTalix2/PfrTrace.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CParamSetPacker.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <utility>

namespace PFRTalix2 {

namespace {

constexpr std::uint16_t kRecognizedId = 369;    // KVD_PRESSER_FOOT_RECOGNIZED
constexpr std::uint16_t kPossibleNamesId = 368; // KVD_PRESSER_FOOT_POSSIBLE_NAMES

// The packed set of that name as stored, else its factory definitions; false without either.
bool loadFootPacker(PARI::CParamSetPacker& packer)
{
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->hasClass(packer.getName()) &&
           PARI::CPublicParamSetPacker::loadPacked(*persistence, packer);
}

std::string footParameterName(std::uint16_t id)
{
    const char* name = PARI::CParamInfo::getName(static_cast<std::int16_t>(id));
    return name != nullptr ? name : std::to_string(id);
}

} // namespace

CId2PresserFootFamily::CId2PresserFootFamily() = default;

CId2PresserFootFamily::CId2PresserFootFamily(std::int32_t id, std::string family)
    : m_id(id), m_family(std::move(family)), m_footSetName(m_family)
{
}

CId2PresserFootFamily::~CId2PresserFootFamily() = default;

void CId2PresserFootFamily::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Id", m_id);
    SERI::addSimple(context, "Family", m_family);
    m_footSetName = m_family;
}

bool CId2PresserFootFamily::loadFamilySet()
{
    // A family whose set could not be loaded is tried again at its next use (see NOTE 1).
    if (!m_familySetLoaded) {
        m_familySet = std::make_unique<PARI::CParamSetPacker>(m_family);
        m_familySetLoaded = loadFootPacker(*m_familySet);
        if (!m_familySetLoaded) {
            g_trace.line(TCSI::kTraceError, "the presser-foot family set " + m_family + " cannot be loaded");
        }
    }
    return m_familySetLoaded;
}

bool CId2PresserFootFamily::isFootOfFamily(const std::string& name)
{
    if (!loadFamilySet()) {
        return false;
    }
    if (kFootSetPrefix + name == m_family) {
        return true;
    }
    std::vector<std::string> names;
    addPossibleNames(names);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void CId2PresserFootFamily::addPossibleNames(std::vector<std::string>& names)
{
    if (!m_familySetLoaded) {
        return;
    }
    const PARI::ParameterConstPtr possible = m_familySet->getParameter(kPossibleNamesId);
    if (possible.isNull()) {
        return;
    }
    const PARI::VariantConstPtr value = possible->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isStringVector()) {
        return;
    }
    names.insert(names.end(), value->getStringVector().begin(), value->getStringVector().end());
}

bool CId2PresserFootFamily::loadFoot(const std::string& name)
{
    m_footSetName = kFootSetPrefix + name;
    return loadFootSet(m_footSetName);
}

bool CId2PresserFootFamily::reload()
{
    return loadFootSet(m_footSetName);
}

bool CId2PresserFootFamily::loadFootSet(const std::string& setName)
{
    PARI::CParamSetPacker foot(setName);
    if (!loadFootPacker(foot)) {
        g_trace.line(TCSI::kTraceError, "the presser-foot set " + setName + " cannot be loaded");
        return false;
    }
    applySet(foot.getParameterSet());
    announceRecognized(true, true);
    return true;
}

void CId2PresserFootFamily::clearFoot()
{
    if (!m_familySetLoaded) {
        return;
    }
    m_footSetName = m_family;
    applySet(m_familySet->getParameterSet());
    announceRecognized(false, false);
}

void CId2PresserFootFamily::applySet(const PARI::IParameterSet& set)
{
    PARI::CRwParamSet copy(set);
    const PARI::IParameterSet* defaults = m_defaults != nullptr ? m_defaults->getDefaultFootSet() : nullptr;
    if (defaults != nullptr) {
        PARI::IParameterSet::Iterator at;
        copy.begin(at);
        while (copy.hasNext(at)) {
            const auto id = static_cast<std::uint16_t>(copy.getNextId(at));
            if (!defaults->contains(id)) {
                g_trace.lineIn(TCSI::kTraceWarning, TCSI::kCategoryIn,
                               "Parameter " + footParameterName(id) + " not in Default Parameterset");
            }
        }
        PARI::CRwParamSet merged;
        copy.getUnion(*defaults, merged);
        copy.clear();
        merged.copyTo(copy);
    }
    PARI::IParameterSet::Iterator at;
    copy.begin(at);
    while (copy.hasNext(at)) {
        const PARI::ParameterPtr parameter = copy.getParameter(static_cast<std::uint16_t>(copy.getNextId(at)));
        if (PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
            send(PARI::ParameterConstPtr(parameter));
        }
    }
}

void CId2PresserFootFamily::announceRecognized(bool recognized, bool limited)
{
    PARI::ParameterPtr parameter(new PARI::CParameter(kRecognizedId, PARI::VariantPtr(new PARI::CVariant(false))));
    if (limited) {
        parameter->setMinValue(PARI::VariantPtr(new PARI::CVariant(false)));
        parameter->setMaxValue(PARI::VariantPtr(new PARI::CVariant(true)));
    }
    parameter->setTempValue(recognized);
    send(PARI::ParameterConstPtr(parameter));
}

} // namespace PFRTalix2

// NOTE 1: the family's set is loaded at its first use. A load that fails is not taken as a loaded
// empty set: the family then counts no foot as its own and offers no names, and the next use tries
// the load again (the set may be restored in between), as the shared default set does.
