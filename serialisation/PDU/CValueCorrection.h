#pragma once
// Turns a wanted value into the value to set by piecewise-linear interpolation over its stored
// correction table, and extrapolates linearly beyond the table's ends. The table is loaded once,
// when the correction is built. Thread: its owner's. Owned by the component that corrects.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace SERI {
class IComplexType;
}

namespace PDU {

class CCorrectionTable;

class CValueCorrection {
public:
    // Fills a serialisable object from its stored archive, found by the object's type name and
    // object id, synchronously; true when found and read. In the machine: the persistence
    // manager's loadObject.
    using TableLoader = std::function<bool(SERI::IComplexType& object)>;

    // Creates the table tableName with objectId and has load fill it; an object id of 0 or an
    // empty loader is a programming error (assertion). A table that was not found or not usable
    // leaves the correction answering 0 (with an error trace).
    // FIXME: a form without the loader, which loads through PLAI::IPersistenceMGR, once the
    // persistence interface offers loadObject.
    CValueCorrection(const std::string& tableName, std::uint16_t objectId, const TableLoader& load);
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
