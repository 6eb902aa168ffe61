#pragma once
// The property description table of the element default factory, which owns it and fills it with
// the feature catalogue (FeatureCatalogue.h). Keyed by parameter id; the last text registered for
// an id wins. Thread: the sewing controller's, or the start-up before it runs; no locks.
#include "stitch_processor/USP/elements/IPropertyDescriptionTable.h"

#include <cstdint>
#include <map>
#include <string>

namespace USP {

class CDefaultPropertyDescriptionTable : public IPropertyDescriptionTable {
public:
    CDefaultPropertyDescriptionTable();

    // The stored text, or "(no description available for this property)".
    const std::string& getPropertyDescription(std::int32_t parameterId) override;
    // Replaces the id's text with a copy of the given one.
    void addPropertyDescription(std::int32_t parameterId, const char* text);

private:
    std::map<std::int32_t, std::string> m_descriptions;
    const std::string m_fallback;
};

} // namespace USP
