#include "machine/HGD/CHoop.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FWK.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "machine/HGD/CTiberHoop.h"
#include "messaging/EXMI/CKVD_DataNotFound.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/PLAI/IPersistenceMGR.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/ISerContext.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace HGD {

namespace {

// The known hoop numbers, which are also the factory's cache slots; the positions of a
// multi-position hoop share its slot (see slotOf).
constexpr std::array<std::uint16_t, 29> kKnownNumbers{1,   2,   5,   6,   7,   9,   10,  11,  13,  14,
                                                      15,  105, 106, 107, 109, 110, 111, 113, 114, 115,
                                                      205, 206, 207, 209, 210, 211, 213, 214, 215};

// The multi-position hoop that a number belongs to (6, 106 or 206), or 0 for a plain hoop.
std::uint16_t multiPositionHoopOf(int hoopNumber)
{
    for (int base : {6, 106, 206}) {
        if (hoopNumber == base || hoopNumber == base + 1 || hoopNumber == base + 3 || hoopNumber == base + 5) {
            return static_cast<std::uint16_t>(base);
        }
    }
    return 0;
}

// The cache slot of a known number; -1 for an unknown one.
int slotOf(int hoopNumber)
{
    const std::uint16_t multi = multiPositionHoopOf(hoopNumber);
    const int owner = multi != 0 ? multi : hoopNumber;
    for (std::size_t slot = 0; slot < kKnownNumbers.size(); ++slot) {
        if (kKnownNumbers[slot] == owner) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// The factory's cache: one hoop a slot for the process's life, emptied when the framework ends (see
// NOTE 1).
struct SHoopCache {
    std::mutex mutex;
    std::array<MMU::CRcPtr<CHoop>, kKnownNumbers.size()> slots;
};

SHoopCache& cache()
{
    static SHoopCache instance;
    return instance;
}

void forgetCachedHoops()
{
    std::array<MMU::CRcPtr<CHoop>, kKnownNumbers.size()> released;
    {
        std::lock_guard lock(cache().mutex);
        released.swap(cache().slots);
    }
}

[[maybe_unused]] const bool g_hoopsForgottenAtEnd = (FWK::addEndAction(&forgetCachedHoops), true);

// The value cut to 16 bits as the hoop's points keep coordinates.
std::int16_t cut16(std::int64_t value)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFu));
}

// An empty hoop for the number: the multi-position hoop for its own and its positions' numbers.
CHoop* newHoop(int hoopNumber, std::uint16_t multi)
{
    if (multi != 0) {
        return new CTiberHoop(multi);
    }
    return new CHoop(static_cast<std::uint16_t>(hoopNumber));
}

void reportMissingData()
{
    EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance();
    TCSI_ASSERT_AT(manager != nullptr, 621);
    manager->onException(new EXMI::CKVD_DataNotFound("Unable to load Hoop Data. Data not found.", 1, 0));
}

} // namespace

CHoop::CHoop(std::uint16_t hoopNumber)
    : m_hoopNumber(hoopNumber), m_bobbinChange(std::make_unique<CPoint>()),
      m_crossHair(std::make_unique<CLineCollection>(this)), m_gridHorizontal(std::make_unique<CLineCollection>(this)),
      m_gridVertical(std::make_unique<CLineCollection>(this)), m_hoopCentre(std::make_unique<CPoint>()),
      m_outline(std::make_unique<CLineCollection>(this)), m_size(std::make_unique<CPoint>()),
      m_startPoint(std::make_unique<CPoint>())
{
}

CHoop::~CHoop() = default;

bool CHoop::isKnownNumber(int hoopNumber)
{
    for (std::uint16_t known : kKnownNumbers) {
        if (known == hoopNumber) {
            return true;
        }
    }
    return false;
}

MMU::CRcPtr<CHoop> CHoop::getHoop(int hoopNumber)
{
    const int slot = slotOf(hoopNumber);
    if (slot < 0) {
        return MMU::CRcPtr<CHoop>();
    }
    // A hoop whose read failed half-way, released once the mutex is (see NOTE 3).
    MMU::CRcPtr<CHoop> halfRead;
    std::lock_guard lock(cache().mutex);
    MMU::CRcPtr<CHoop>& cached = cache().slots[static_cast<std::size_t>(slot)];
    const std::uint16_t multi = multiPositionHoopOf(hoopNumber);
    const bool created = cached.isNull();
    if (created) {
        cached = newHoop(hoopNumber, multi);
    }
    MMU::CRcPtr<CHoop> result = cached;
    if (multi != 0 && hoopNumber != multi) {
        const auto* multiHoop = static_cast<const CTiberHoop*>(cached.get());
        const int position = hoopNumber - multi;
        result = position == 1 ? multiHoop->getLowerHoop()
                               : (position == 3 ? multiHoop->getMiddleHoop() : multiHoop->getUpperHoop());
    }
    if (!created) {
        return result;
    }
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    TCSI_ASSERT_AT(persistence != nullptr, 631);
    if (persistence->loadObject(*cached, cached->getName())) {
        cached->rebuildEdges();
        return result;
    }
    halfRead = cached;
    cached = newHoop(hoopNumber, multi);
    reportMissingData();
    return MMU::CRcPtr<CHoop>();
}

SERI::IInputStreamer& CHoop::readFrom(SERI::IInputStreamer& streamer)
{
    m_unknownClass = false;
    IComplexType::readFrom(streamer);
    if (streamer.getStatus() != SERI::kStreamGood) {
        return streamer;
    }
    if (m_unknownClass) {
        streamer.fail(SERI::kStreamFormatError, "HGD::CHoop: a nested object of a class the hoop does not make");
    } else if (hasDegenerateOutlineLine()) {
        streamer.fail(SERI::kStreamFormatError, "HGD::CHoop: an outline line whose start is its end");
    }
    return streamer;
}

void CHoop::serialize(SERI::ISerContext& context)
{
    SERI::CComplexAttribute size("Size", m_size.get());
    context.addComplex(size);
    SERI::addSimple(context, "VerticalOffset", m_verticalOffset);
    SERI::CComplexAttribute start("StartPoint", m_startPoint.get());
    context.addComplex(start);
    SERI::CComplexAttribute bobbin("BobbinChange", m_bobbinChange.get());
    context.addComplex(bobbin);
    SERI::CComplexAttribute centre("HoopCentre", m_hoopCentre.get());
    context.addComplex(centre);
    SERI::CComplexAttribute outline("Outline", m_outline.get());
    context.addComplex(outline);
    SERI::CComplexAttribute gridVertical("GridVertical", m_gridVertical.get());
    context.addComplex(gridVertical);
    SERI::CComplexAttribute gridHorizontal("GridHorizontal", m_gridHorizontal.get());
    context.addComplex(gridHorizontal);
    SERI::CComplexAttribute crossHair("CrossHair", m_crossHair.get());
    context.addComplex(crossHair);
}

std::unique_ptr<SERI::IComplexType> CHoop::create(const char* typeName)
{
    if (typeName != nullptr) {
        if (std::strcmp(typeName, CLine::kClassName) == 0) {
            return std::make_unique<CLine>();
        }
        if (std::strcmp(typeName, CPoint::kClassName) == 0) {
            return std::make_unique<CPoint>();
        }
        if (std::strcmp(typeName, CLineCollection::kClassName) == 0) {
            return std::make_unique<CLineCollection>(this);
        }
    }
    m_unknownClass = true;
    return nullptr;
}

bool CHoop::hasDegenerateOutlineLine() const
{
    for (const CLine* line : m_outline->getLines()) {
        if (line->getStartPoint() == line->getEndPoint()) {
            return true;
        }
    }
    return false;
}

void CHoop::rebuildEdges()
{
    m_edges.clear();
    const std::int32_t halfWidth = m_size->getX() / 2;
    const std::int32_t halfHeight = m_size->getY() / 2;
    const auto scale = static_cast<float>(m_edgeScale);
    for (const CLine* line : m_outline->getLines()) {
        const CPoint start = line->getStartPoint();
        const CPoint end = line->getEndPoint();
        const std::int16_t px = cut16(std::int64_t{start.getX()} - halfWidth);
        const std::int16_t py = cut16(std::int64_t{start.getY()} - halfHeight - m_verticalOffset);
        const std::int16_t qx = cut16(std::int64_t{end.getX()} - halfWidth);
        const std::int16_t qy = cut16(std::int64_t{end.getY()} - halfHeight - m_verticalOffset);
        TCSI_ASSERT_AT(px != qx || py != qy, 247);
        SEdge edge{};
        if (px == qx) {
            edge.nx = px < 0 ? -m_edgeScale : m_edgeScale;
            edge.distance = std::abs(static_cast<std::int32_t>(px)) * m_edgeScale;
        } else if (py == qy) {
            edge.ny = py < 0 ? -m_edgeScale : m_edgeScale;
            edge.distance = std::abs(static_cast<std::int32_t>(py)) * m_edgeScale;
        } else {
            // See NOTE 2.
            const auto dx = static_cast<float>(qx - px);
            const auto dy = static_cast<float>(qy - py);
            const float a = 1.0F / dx;
            const float b = -1.0F / dy;
            const float length = std::sqrt(a * a + b * b);
            const float unitX = a / length;
            const float unitY = b / length;
            edge.nx = static_cast<std::int32_t>(unitX * scale);
            edge.ny = static_cast<std::int32_t>(unitY * scale);
            if (unitX * dy - unitY * dx > 0.0F) {
                edge.nx = -edge.nx;
                edge.ny = -edge.ny;
            }
            edge.distance = static_cast<std::int32_t>(
                std::fabs(static_cast<float>(py) * unitY + static_cast<float>(px) * unitX) * scale);
        }
        m_edges.push_back(edge);
    }
}

CPoint* CHoop::getBobbinChange() const
{
    return m_bobbinChange.get();
}

CPoint* CHoop::getStartPoint() const
{
    return m_startPoint.get();
}

std::uint16_t CHoop::getHoopNumberAt(int x, int y) const
{
    return isInside(x, y) && isKnownNumber(m_hoopNumber) ? m_hoopNumber : kNoHoop;
}

std::uint16_t CHoop::getHoopNumberAt(const CPoint& point) const
{
    return getHoopNumberAt(point.getX(), point.getY());
}

bool CHoop::isInside(int x, int y) const
{
    if (m_edges.empty()) {
        return false;
    }
    // 64 bits: a point from a design may lie far enough out for x * nx to leave 32 bits.
    const std::int64_t cx = static_cast<std::int64_t>(x) - m_size->getX() / 2;
    const std::int64_t cy = static_cast<std::int64_t>(y) - m_size->getY() / 2 - m_verticalOffset;
    for (const SEdge& edge : m_edges) {
        if (cx * edge.nx + cy * edge.ny > edge.distance) {
            return false;
        }
    }
    return true;
}

bool CHoop::isInside(const CPoint& point) const
{
    return isInside(point.getX(), point.getY());
}

void CHoop::release()
{
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete this;
    }
}

} // namespace HGD

// NOTE 1: The cache holds one reference to each hoop it made for as long as the process runs its
// framework: the program ends its framework once, at its exit, which releases them as the process's
// end did on the machine; a test that runs several frameworks in one process finds an empty cache
// each time. The references are taken out under the mutex and released after it.
//
// NOTE 2: The normal (1/dx, -1/dy) of a sloping line, normalised and turned so that it is the line's
// direction turned by +90 degrees (-dy, dx): it points away from the centre when the area lies on
// the right of the line, which is how the hoop data run their outlines. The distance takes the
// absolute value, so a line run the other way gives an edge that holds the far side instead.
