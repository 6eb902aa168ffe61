#pragma once
// Turns a wanted value into the value to set by piecewise-linear interpolation over its stored
// correction table, and extrapolates linearly beyond the table's ends. The table is loaded once,
// through the persistence manager, when the correction is built. Thread: its owner's. Owned by
// the component that corrects.
#include <cstdint>
#include <memory>
#include <string>

namespace PLAI {
class IPersistenceMGR;
}

namespace PDU {

class CCorrectionTable;

class CValueCorrection {
public:
    // Creates the table tableName with objectId and has the persistence manager load it (its
    // loadObject, blocking): the given one (borrowed for this call only), else the published one.
    // An object id of 0 is a programming error (assertion). A table that was not found or not
    // usable, or no persistence manager, leaves the correction answering 0 (with an error trace).
    CValueCorrection(const std::string& tableName, std::uint16_t objectId,
                     PLAI::IPersistenceMGR* persistence = nullptr);
    ~CValueCorrection();
    CValueCorrection(const CValueCorrection&) = delete;
    CValueCorrection& operator=(const CValueCorrection&) = delete;

    // The value to set for wanted: interpolated between the two pairs around it, extrapolated
    // along the first segment below the table and along the last at or above its last pair. 0
    // when the table is not loaded.
    double correct(double wanted) const;
    bool isLoaded() const;

private:
    std::unique_ptr<CCorrectionTable> m_table;
};

} // namespace PDU
