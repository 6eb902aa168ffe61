#pragma once
// A line of the hoop geometry from its start to its end point: a stored object "CLine" with the
// nested points "StartPoint" and "EndPoint", which it owns. Owned by its line collection.
#include "machine/HGD/CPoint.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>

namespace HGD {

class CLine : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CLine";

    // Both points at (0, 0).
    CLine();
    CLine(const CPoint& start, const CPoint& end);
    CLine(const CLine&) = delete;
    CLine& operator=(const CLine&) = delete;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    CPoint getStartPoint() const { return *m_startPoint; }
    CPoint getEndPoint() const { return *m_endPoint; }

private:
    std::uint16_t m_objectId = 1;
    std::unique_ptr<CPoint> m_endPoint;
    std::unique_ptr<CPoint> m_startPoint;
};

} // namespace HGD
