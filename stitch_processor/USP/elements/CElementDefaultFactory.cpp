/*
 * Turns the rows of the built-in tables into parameters and keeps them in one set per element
 * level, next to a table of property descriptions. Construction fills both; setDefaultProperties
 * can later replace the four sets, and setUpDefaultProperties brings the built-in ones back, while
 * the descriptions stay untouched by either. Lookups by id hand out clones, so a caller may change
 * what it gets without altering the stored default.
 */
#include "stitch_processor/USP/elements/CElementDefaultFactory.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParamInfo.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/elements/CDefaultPropertyDescriptionTable.h"
#include "stitch_processor/USP/elements/ElementDefaultTables.h"
#include "stitch_processor/USP/elements/FeatureCatalogue.h"

#include <vector>

namespace USP {

namespace {

PARI::VariantPtr makeDefaultVariant(const DefaultRow& row, double value, const char* text, bool asVector)
{
    switch (row.type) {
    case PARI::CVariant::eBool:
        return PARI::VariantPtr(new PARI::CVariant(value != 0.0));
    case PARI::CVariant::eLong:
        return PARI::VariantPtr(new PARI::CVariant(static_cast<std::int32_t>(value)));
    case PARI::CVariant::eString:
        return PARI::VariantPtr(new PARI::CVariant(text));
    default:
        if (asVector) {
            return PARI::VariantPtr(new PARI::CVariant(std::vector<double>{value}));
        }
        return PARI::VariantPtr(new PARI::CVariant(static_cast<float>(value)));
    }
}

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to maintain.
template <std::size_t N>
void addDefaults(PARI::CReadParamSet& set, const DefaultRow (&rows)[N])
{
    for (const DefaultRow& row : rows) {
        set.addParameter(CElementDefaultFactory::makeDefault(row));
    }
}

} // namespace

// The description table is made in the initialiser list because setUpPropertyDescriptions asserts
// that it exists.
CElementDefaultFactory::CElementDefaultFactory() : m_descriptions(new CDefaultPropertyDescriptionTable)
{
    setUpDefaultProperties();
    setUpPropertyDescriptions();
}

// Defined here, where CDefaultPropertyDescriptionTable is complete; the header merely declares it,
// and unique_ptr needs the full type to delete it.
CElementDefaultFactory::~CElementDefaultFactory() = default;

PARI::ParameterPtr CElementDefaultFactory::makeDefault(const DefaultRow& row)
{
    // Rows name their property by text. A negative id means that the dictionary does not know the
    // name, and the assertion catches it before the cast to 16 bits would turn -1 into 65535.
    const std::int32_t id = PARI::CParamInfo::getId(row.name);
    TCSI_ASSERT(id >= 0);
    // Asks the dictionary, not the row, since a row typed as float may belong to a property kept
    // as a double vector.
    const bool asVector = PARI::CParamInfo::getType(static_cast<std::int16_t>(id)) == PARI::CVariant::eDoubleVector;
    return PARI::ParameterPtr(new PARI::CParameter(static_cast<std::uint16_t>(id),
                                                   makeDefaultVariant(row, row.defaultValue, row.defaultText, asVector),
                                                   makeDefaultVariant(row, row.minValue, row.minText, asVector),
                                                   makeDefaultVariant(row, row.maxValue, row.maxText, asVector)));
}

void CElementDefaultFactory::clearDefaultProperties()
{
    m_combinationDefaults.clear();
    m_patternDefaults.clear();
    m_segmentDefaults.clear();
    m_actionDefaults.clear();
}

void CElementDefaultFactory::setUpDefaultProperties()
{
    clearDefaultProperties();
    addDefaults(m_combinationDefaults, kCombinationDefaults);
    addDefaults(m_patternDefaults, kPatternDefaults);
    addDefaults(m_segmentDefaults, kSegmentDefaults);
    addDefaults(m_actionDefaults, kActionDefaults);
}

void CElementDefaultFactory::setUpPropertyDescriptions()
{
    // A text for a property unknown to the dictionary stops at the assertion, so the catalogue and
    // the dictionary must be kept in step.
    for (const auto& [property, text] : catalogue::buildFeatureTexts()) {
        const std::int32_t id = PARI::CParamInfo::getId(property.c_str());
        TCSI_ASSERT(id >= 0);
        addPropertyDescription(id, text.c_str());
    }
}

// Mind the argument order: segment comes before pattern. All four share one type, so the compiler
// does not notice a swap.
void CElementDefaultFactory::setDefaultProperties(const PARI::IParameterSet& combination,
                                                  const PARI::IParameterSet& segment,
                                                  const PARI::IParameterSet& pattern, const PARI::IParameterSet& action)
{
    clearDefaultProperties();
    m_combinationDefaults = combination;
    m_patternDefaults = pattern;
    m_segmentDefaults = segment;
    m_actionDefaults = action;
}

PARI::ParameterPtr CElementDefaultFactory::cloneOf(const PARI::CReadParamSet& set, std::int32_t parameterId)
{
    // Checked before the narrowing cast, which would otherwise wrap: 65537 would become 1 and
    // return another property's default. An id out of range and an id without a default both give
    // a null pointer.
    if (parameterId < 0 || parameterId > 0xFFFF) {
        return PARI::ParameterPtr();
    }
    const PARI::ParameterConstPtr stored = set.getParameter(static_cast<std::uint16_t>(parameterId));
    return stored.isNull() ? PARI::ParameterPtr() : stored->clone();
}

PARI::ParameterPtr CElementDefaultFactory::getDefaultActionProperty(std::int32_t parameterId)
{
    return cloneOf(m_actionDefaults, parameterId);
}

PARI::ParameterPtr CElementDefaultFactory::getDefaultCombinationProperty(std::int32_t parameterId)
{
    return cloneOf(m_combinationDefaults, parameterId);
}

PARI::ParameterPtr CElementDefaultFactory::getDefaultPatternProperty(std::int32_t parameterId)
{
    return cloneOf(m_patternDefaults, parameterId);
}

PARI::ParameterPtr CElementDefaultFactory::getDefaultSegmentProperty(std::int32_t parameterId)
{
    return cloneOf(m_segmentDefaults, parameterId);
}

// The key set is built anew from the current defaults at the call, so it follows an earlier
// setDefaultProperties.
PARI::CParamIdKeySet CElementDefaultFactory::getActionPropertyIds()
{
    return PARI::CParamIdKeySet(m_actionDefaults);
}

PARI::CParamIdKeySet CElementDefaultFactory::getCombinationPropertyIds()
{
    return PARI::CParamIdKeySet(m_combinationDefaults);
}

PARI::CParamIdKeySet CElementDefaultFactory::getPatternPropertyIds()
{
    return PARI::CParamIdKeySet(m_patternDefaults);
}

PARI::CParamIdKeySet CElementDefaultFactory::getSegmentPropertyIds()
{
    return PARI::CParamIdKeySet(m_segmentDefaults);
}

const std::string& CElementDefaultFactory::getPropertyDescription(std::int32_t parameterId)
{
    TCSI_ASSERT(m_descriptions != nullptr);
    return m_descriptions->getPropertyDescription(parameterId);
}

void CElementDefaultFactory::addPropertyDescription(std::int32_t parameterId, const char* text)
{
    TCSI_ASSERT(m_descriptions != nullptr);
    m_descriptions->addPropertyDescription(parameterId, text);
}

} // namespace USP

// NOTE 1: the machine keeps SEW_PATTERN_ZOOM_X and SEW_PATTERN_ZOOM_Y as float defaults although
// the dictionary types them double vectors. A parameter here refuses a value of another kind
// than its dictionary type (the refusal would leave the default empty and trace an error at every
// start), so these two carry one-element double vectors of the same values.
