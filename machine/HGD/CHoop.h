#pragma once
// An embroidery hoop: its size, the outline of its embroidery area, the drawing aids (grids,
// cross-hair), its centre, start point and bobbin-change position, and the test whether a point
// lies inside the area. A hoop is the stored object "HoopData" whose object id is the hoop number;
// getHoop hands out one shared hoop per number, loaded from the persistence on first use. All
// coordinates are design units (tenths of a millimetre, y growing upward, the lower-left corner of
// the size at 0, 0). The hoop is also the factory of its nested objects while it is read.
// Thread: getHoop may be called from any thread (it holds a process-wide mutex); a hoop is
// read-only once loaded and may be read on any thread. Shared through MMU::CRcPtr; the count
// changes atomically.
#include "framework/MMU/CRcPtr.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace HGD {

class CLineCollection;
class CPoint;

class CHoop : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "HoopData";
    // The number getHoopNumberAt answers for a point inside no known hoop.
    static constexpr std::uint16_t kNoHoop = 1;

    // One half-plane of the embroidery area in hoop-centred coordinates: a point (x, y) lies on its
    // inner side when x * nx + y * ny <= distance; the normal is scaled to a length of 1000.
    struct SEdge {
        std::int32_t distance;
        std::int32_t nx;
        std::int32_t ny;
    };

    // Every point at (0, 0), every collection empty.
    explicit CHoop(std::uint16_t hoopNumber);
    ~CHoop() override;
    CHoop(const CHoop&) = delete;
    CHoop& operator=(const CHoop&) = delete;

    // The hoop of a known number (see isKnownNumber), loaded from the persistence when this call
    // made it; null for an unknown number and when the load failed (reported once as exception
    // 23). A hoop whose load failed stays cached: later calls return it, empty, without a load.
    // The numbers of the multi-position hoops' positions give those positions.
    static MMU::CRcPtr<CHoop> getHoop(int hoopNumber);
    static bool isKnownNumber(int hoopNumber);

    // Fails the stream (format error) when the input names a nested class that the hoop does not
    // make or holds an outline line whose start is its end: neither may reach the edge derivation.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_hoopNumber; }
    void setObjectId(std::uint16_t objectId) override { m_hoopNumber = objectId; }

    // Makes a "CLine", "CPoint" or "CLineCollection"; null for any other name, which then fails
    // the read (see readFrom).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // Derives the edges from the outline again; an outline line whose start is its end is a
    // programming error here (assertion): a read refuses such data.
    virtual void rebuildEdges();
    virtual CPoint* getBobbinChange() const;
    virtual CPoint* getStartPoint() const;
    // The hoop number when the point is inside and the number is a known one, else kNoHoop.
    virtual std::uint16_t getHoopNumberAt(int x, int y) const;
    virtual std::uint16_t getHoopNumberAt(const CPoint& point) const;
    virtual std::int32_t getVerticalOffset() const { return m_verticalOffset; }
    // False without edges; else whether the point lies on the inner side of every edge.
    virtual bool isInside(int x, int y) const;
    virtual bool isInside(const CPoint& point) const;

    CPoint* getSize() const { return m_size.get(); }
    CPoint* getHoopCentre() const { return m_hoopCentre.get(); }
    CLineCollection* getOutline() const { return m_outline.get(); }
    CLineCollection* getGridVertical() const { return m_gridVertical.get(); }
    CLineCollection* getGridHorizontal() const { return m_gridHorizontal.get(); }
    CLineCollection* getCrossHair() const { return m_crossHair.get(); }
    void setVerticalOffset(std::int32_t offset) { m_verticalOffset = offset; }
    const std::vector<SEdge>& getEdges() const { return m_edges; }

    void addRef() { m_refCount.fetch_add(1, std::memory_order_relaxed); }
    // The release that brings the count to 0 deletes the hoop.
    void release();

private:
    // Whether the outline holds a line whose start is its end.
    bool hasDegenerateOutlineLine() const;

    std::int32_t m_edgeScale = 1000;
    std::vector<SEdge> m_edges;
    std::int32_t m_verticalOffset = 0;
    std::uint16_t m_hoopNumber = 1;
    std::atomic<std::uint16_t> m_refCount{0};
    std::unique_ptr<CPoint> m_bobbinChange;
    std::unique_ptr<CLineCollection> m_crossHair;
    std::unique_ptr<CLineCollection> m_gridHorizontal;
    std::unique_ptr<CLineCollection> m_gridVertical;
    std::unique_ptr<CPoint> m_hoopCentre;
    std::unique_ptr<CLineCollection> m_outline;
    std::unique_ptr<CPoint> m_size;
    std::unique_ptr<CPoint> m_startPoint;
    // Set by create when the input names a class the hoop does not make.
    bool m_unknownClass = false;
};

} // namespace HGD
