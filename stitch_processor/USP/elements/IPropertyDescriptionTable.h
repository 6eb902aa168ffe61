#pragma once
// The description texts of the properties: for a parameter id, the features of the element tree
// in which that property takes part. Thread: the caller's; no locks.
#include <cstdint>
#include <string>

namespace USP {

class IPropertyDescriptionTable {
public:
    virtual ~IPropertyDescriptionTable() = default;
    // The text of the id, or a fallback text for an id without one. Valid until the id's text is
    // replaced or the table goes.
    virtual const std::string& getPropertyDescription(std::int32_t parameterId) = 0;
};

} // namespace USP
