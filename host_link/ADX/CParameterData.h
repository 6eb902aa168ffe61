#pragma once
// The parameter-change record, the notification "ParameterData": one "Parameter" item per
// parameter of a set, holding its id, its minimum and maximum and its effective value as texts.
// The texts are taken when the record is made, so the set may change afterwards. Thread: the host
// service's. Owned by the host service.
#include "host_link/ADX/CProxyCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PARI {
class IParameterSet;
}

namespace ADX {

class CParameterData : public CProxyCommand {
public:
    // One entry per parameter of the set, in ascending id order; the set is not changed.
    explicit CParameterData(const PARI::IParameterSet& parameters);

    // "Id" as 4 bytes, then "Min", "Max" and "Value" for each text that is not empty.
    void writeTo(std::string& out) const override;

private:
    struct Entry {
        std::uint32_t id;
        std::string max;
        std::string min;
        std::string value;
    };

    std::vector<Entry> m_entries;
};

} // namespace ADX
