#pragma once
// The part that every emulated IO point holds besides its node: the name under which it is
// registered in the IO-point registry ("PointId") and its description ("Description"), both read
// from its node's attributes unless the name is preset. A point is registered by the registration
// walk of the namespace and unregistered when it goes, so the registry never keeps a point that
// no longer exists. Thread: the emulator's. Owned by its point.
#include <cstdint>
#include <string>

namespace IOPI {
class IIOPoint;
}

namespace PFE {

class CExpression;

class CIOPoint {
public:
    CIOPoint() = default;
    // Unregisters the point when the registry still holds it under its name.
    virtual ~CIOPoint();
    CIOPoint(const CIOPoint&) = delete;
    CIOPoint& operator=(const CIOPoint&) = delete;

    virtual bool close() { return true; }
    virtual bool open() { return true; }
    virtual bool check() { return true; }
    // Only when no name is preset: pointId and description from the owner's attributes "PointId"
    // and "Description" (String, Text or Reference). False when one is missing or wrong (traced).
    virtual bool readAttributes(CExpression& owner);
    // True when a name read from the namespace file can name a registry entry: not empty and
    // without control characters (NOTE 1). Otherwise false, with an Error trace on the owner
    // naming the file and the name with its control characters written as \xNN.
    static bool checkPointName(const std::string& name, CExpression& owner);

    // Registers the point under pointId when there is a registry; without one it does nothing.
    // A name taken already is refused (false) with an Error trace naming the owner.
    bool registerPoint(IOPI::IIOPoint* point, CExpression& owner);
    void setPointId(const std::string& name) { m_pointId = name; }
    const std::string& getPointId() const { return m_pointId; }
    const std::string& getDescription() const { return m_description; }

private:
    std::string m_description;
    std::string m_pointId;
    IOPI::IIOPoint* m_registered = nullptr;
};

// A point with a value range: "RangeMin" and "RangeMax" (UnsignedInteger), always read.
class CNumericIOPoint : public CIOPoint {
public:
    bool readAttributes(CExpression& owner) override;
    std::uint32_t getRangeMax() const { return m_rangeMax; }
    std::uint32_t getRangeMin() const { return m_rangeMin; }

private:
    std::uint32_t m_rangeMax = 1;
    std::uint32_t m_rangeMin = 0;
};

} // namespace PFE

// NOTE 1: the registry keys its entries by the whole name, while registration hands the name over
// as a C string. A name with a NUL byte inside would pass the check for a name taken already with
// all its bytes and then be registered under the part before the NUL, which may be taken: the
// registry's assertion. Other control characters and an empty name (the end of the registry's
// enumeration) have no place in a point name either. The check runs once, when the name is read,
// before the duplicate check and the registration.
