// The hoop model's least working form of the operations the combined design uses: selection with
// the geometry of series 0, sizes, centre, the inside test and the needle position. The hoop status,
// the hoop series, the callbacks' events, the moves and the basting path come with the hoop model.
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CPoint.h"
#include "ui/UICEby/CUICEbyModelHoop.h"

#include <algorithm>

namespace UICEby {

namespace {

// Built-in size of a hoop in design units, with the series 0 geometry number whose own size is
// preferred when it can be loaded.
struct SEbyHoopSeedSize {
    std::int32_t width;
    std::int32_t height;
    std::int32_t number;
};

// Position in this table is the hoop index 0..4, so reordering rows would change which hoop an
// index names; both readers check the range before indexing.
constexpr SEbyHoopSeedSize kEbyHoopSeedSizes[] = {
    {720, 500, 13}, {1000, 1300, 5}, {1450, 2550, 15}, {1500, 4000, 6}, {2600, 4000, 10},
};

} // namespace

void CUICEbyModelHoop::addHoopCB(IUIEbyHoopCB* callback)
{
    // A repeated registration is dropped, so one removeHoopCB is enough to end it.
    if (callback != nullptr && std::find(m_hoopCallbacks.begin(), m_hoopCallbacks.end(), callback) == m_hoopCallbacks.end()) {
        m_hoopCallbacks.push_back(callback);
    }
}

void CUICEbyModelHoop::removeHoopCB(IUIEbyHoopCB* callback)
{
    m_hoopCallbacks.erase(std::remove(m_hoopCallbacks.begin(), m_hoopCallbacks.end(), callback), m_hoopCallbacks.end());
}

bool CUICEbyModelHoop::selectHoop(std::int32_t index, bool force)
{
    // Index -1 is refused even when forced, so a selection cannot be cleared through here.
    if ((index == m_selectedHoop && !force) || index == -1) {
        return false;
    }
    // An index such as 7 still becomes the selection below, but the geometry of the previous hoop
    // stays in place.
    if (index >= 0 && index <= 4) {
        // Hoop 0 alone has a free-arm variant, whose number follows its own: 13 becomes 14 while
        // the free arm is attached.
        m_geometry = HGD::CHoop::getHoop(kEbyHoopSeedSizes[index].number + (index == 0 && m_freeArm ? 1 : 0));
    }
    m_selectedHoop = index;
    notifyObservers();
    return true;
}

void CUICEbyModelHoop::getHoopSize(std::int32_t& width, std::int32_t& height)
{
    if (m_geometry.isNull()) {
        getHoopSizeByIndex(m_selectedHoop, width, height);
        return;
    }
    width = m_geometry->getSize()->getX();
    height = m_geometry->getSize()->getY();
}

void CUICEbyModelHoop::getHoopSizeByIndex(std::int32_t index, std::int32_t& width, std::int32_t& height)
{
    if (index == -1) {
        width = height = 1;
        return;
    }
    if (index < 0 || index > 4) {
        width = height = -1;
        return;
    }
    const MMU::CRcPtr<HGD::CHoop> hoop =
        HGD::CHoop::getHoop(kEbyHoopSeedSizes[index].number + (index == 0 && m_freeArm ? 1 : 0));
    if (hoop.isNull()) {
        width = kEbyHoopSeedSizes[index].width;
        height = kEbyHoopSeedSizes[index].height;
        return;
    }
    width = hoop->getSize()->getX();
    height = hoop->getSize()->getY();
}

void CUICEbyModelHoop::getHoopCentre(std::int32_t& x, std::int32_t& y)
{
    // Without geometry the centre is half the size by index: 720 x 500 gives 360, 250, and no
    // selection gives 1 x 1, hence 0, 0.
    if (m_geometry.isNull()) {
        getHoopSizeByIndex(m_selectedHoop, x, y);
        x /= 2;
        y /= 2;
        return;
    }
    x = m_geometry->getHoopCentre()->getX();
    y = m_geometry->getHoopCentre()->getY();
}

bool CUICEbyModelHoop::isInsideHoop(std::int32_t x, std::int32_t y)
{
    // With no geometry, a selected index above 4 gives the size -1 x -1, so no point passes the
    // test.
    if (m_geometry.isNull()) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        getHoopSize(width, height);
        return x >= 0 && x <= width && y >= 0 && y <= height;
    }
    return m_geometry->isInside(x, y);
}

void CUICEbyModelHoop::getNeedlePosition(std::int32_t& x, std::int32_t& y) const
{
    x = m_needleX;
    y = m_needleY;
}

bool CUICEbyModelHoop::setNeedlePosition(std::int32_t x, std::int32_t y)
{
    if ((x == m_needleX && y == m_needleY) || !isInsideHoop(x, y)) {
        return false;
    }
    m_needleX = x;
    m_needleY = y;
    return true;
}

void CUICEbyModelHoop::createHoopBastingStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& /*stitches*/,
                                                 std::int32_t /*minimumDistance*/)
{
}

} // namespace UICEby
