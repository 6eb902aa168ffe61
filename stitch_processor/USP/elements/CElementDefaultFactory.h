#pragma once
// The element default factory (see IElementDefaultFactory): one parameter set of defaults per
// element level, filled with the built-in defaults (ElementDefaultTables.h), and the property
// description table with the feature catalogue, which it owns. Nothing in the system consults it
// when elements are made or read; a client asks it explicitly. One instance per process, made on
// first use by the stitch-pattern manager. Thread: the sewing controller's, or the start-up
// before it runs; no locks.
#include "parameters/PARI/CReadParamSet.h"
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/elements/IElementDefaultFactory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace USP {

class CDefaultPropertyDescriptionTable;
struct DefaultRow;

class CElementDefaultFactory : public IElementDefaultFactory, public CUspService<CElementDefaultFactory> {
public:
    ~CElementDefaultFactory() override;

    // The table's text of the id; a missing table is a programming error (stops).
    const std::string& getPropertyDescription(std::int32_t parameterId) override;
    PARI::ParameterPtr getDefaultActionProperty(std::int32_t parameterId) override;
    PARI::ParameterPtr getDefaultCombinationProperty(std::int32_t parameterId) override;
    PARI::ParameterPtr getDefaultPatternProperty(std::int32_t parameterId) override;
    PARI::ParameterPtr getDefaultSegmentProperty(std::int32_t parameterId) override;
    PARI::CParamIdKeySet getActionPropertyIds() override;
    PARI::CParamIdKeySet getCombinationPropertyIds() override;
    PARI::CParamIdKeySet getPatternPropertyIds() override;
    PARI::CParamIdKeySet getSegmentPropertyIds() override;
    void setDefaultProperties(const PARI::IParameterSet& combination, const PARI::IParameterSet& segment,
                              const PARI::IParameterSet& pattern, const PARI::IParameterSet& action) override;
    void setUpDefaultProperties() override;

    // Empties the combination, pattern, segment and action sets, in this order.
    void clearDefaultProperties();
    // Registers the feature catalogue's texts.
    void setUpPropertyDescriptions();
    // A missing table is a programming error (stops).
    void addPropertyDescription(std::int32_t parameterId, const char* text);
    CDefaultPropertyDescriptionTable* getPropertyDescriptionTable() const { return m_descriptions.get(); }

    // A new parameter of the row: its id, DEFAULT value and static range (see NOTE 1 in the
    // .cpp for the properties the dictionary keeps as double vectors).
    static PARI::ParameterPtr makeDefault(const DefaultRow& row);

private:
    friend class CUspService<CElementDefaultFactory>;
    // Made with the built-in defaults and descriptions.
    CElementDefaultFactory();

    static PARI::ParameterPtr cloneOf(const PARI::CReadParamSet& set, std::int32_t parameterId);

    PARI::CReadParamSet m_actionDefaults;
    PARI::CReadParamSet m_combinationDefaults;
    PARI::CReadParamSet m_patternDefaults;
    PARI::CReadParamSet m_segmentDefaults;
    std::unique_ptr<CDefaultPropertyDescriptionTable> m_descriptions;
};

} // namespace USP
