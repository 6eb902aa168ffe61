#include "ui/UICSew/CUICSewModelRecommendedPresserFootAlert.h"

#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace UICSew {

namespace {

// The current string of the parameter (its TEMP value with fall-through); none while no value
// of string type has been delivered.
std::optional<std::string> footAlertString(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return std::nullopt;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isString()) {
        return std::nullopt;
    }
    return value->getString();
}

bool footAlertTrue(std::uint16_t id)
{
    const PARI::ParameterConstPtr parameter = PARI::CMsgPARParameterChanged::getParameter(id);
    if (parameter.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return !value.isNull() && value->isScalar() && value->getBool();
}

// The other spelling of a designation: without its last "C", or with a "C" appended.
std::string footAlertVariant(const std::string& name)
{
    if (name.empty()) {
        return name;
    }
    if (name.back() == 'C') {
        return name.substr(0, name.size() - 1);
    }
    return name + "C";
}

std::string footAlertTrimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

} // namespace

CUICSewModelRecommendedPresserFootAlert* CUICSewModelRecommendedPresserFootAlert::s_instance = nullptr;

CUICSewModelRecommendedPresserFootAlert* CUICSewModelRecommendedPresserFootAlert::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new CUICSewModelRecommendedPresserFootAlert();
    }
    return s_instance;
}

CUICSewModelRecommendedPresserFootAlert::CUICSewModelRecommendedPresserFootAlert()
    : m_textProvider(new UIF::CUIFSimpleTextProvider(m_footName, false))
{
    m_textProvider->addRef();
    for (std::uint16_t id : {kFootName, kRecommendation, kAlternatives, kRegulatorFootIn}) {
        registerParameter(id, true);
    }
    evaluate();
}

CUICSewModelRecommendedPresserFootAlert::~CUICSewModelRecommendedPresserFootAlert()
{
    m_textProvider->release();
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

UIF::IUIFTextProvider* CUICSewModelRecommendedPresserFootAlert::getTextProvider()
{
    return m_textProvider;
}

void CUICSewModelRecommendedPresserFootAlert::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    evaluate();
    notifyObservers();
}

void CUICSewModelRecommendedPresserFootAlert::writeFootName(const char* name, std::size_t length)
{
    length = std::min(length, kNameSize - 1);
    std::memcpy(m_footName, name, length);
    m_footName[length] = '\0';
}

void CUICSewModelRecommendedPresserFootAlert::evaluate()
{
    m_state = 2;
    m_footName[0] = '\0';
    if (footAlertTrue(kRegulatorFootIn)) {
        m_state = 0;
        return;
    }
    const std::optional<std::string> installed = footAlertString(kFootName);
    if (!installed) {
        return;
    }
    std::string name = *installed;
    if (name.rfind("FAMILY", 0) == 0) {
        name = kStandardFoot;
    } else if (!name.empty() && name.back() == 'N') {
        name.pop_back();
    }
    writeFootName(name.data(), name.size());
    name = m_footName;
    // An empty designation names no foot either (see NOTE 1).
    if (name.empty()) {
        return;
    }
    const std::string variant = footAlertVariant(name);

    const std::optional<std::string> recommendation = footAlertString(kRecommendation);
    if (!recommendation) {
        m_state = 0;
        return;
    }
    const std::string recommendationVariant = footAlertVariant(*recommendation);
    if (name == *recommendation || name == recommendationVariant || variant == *recommendation ||
        variant == recommendationVariant) {
        m_state = 0;
        return;
    }
    const std::optional<std::string> alternatives = footAlertString(kAlternatives);
    if (!alternatives) {
        return;
    }
    std::size_t start = 0;
    while (start <= alternatives->size()) {
        std::size_t end = alternatives->find(',', start);
        if (end == std::string::npos) {
            end = alternatives->size();
        }
        const std::string piece = footAlertTrimmed(alternatives->substr(start, end - start));
        if (piece == name || piece == variant) {
            m_state = 1;
            return;
        }
        start = end + 1;
    }
}

} // namespace UICSew

// NOTE 1: the sewing side may report an empty foot name while no foot is fitted. Taken as a
// designation it would match an empty piece of the alternatives list ("1C,,5") and report an
// alternative foot as installed; it counts as no foot name (state 2, no text) instead.
