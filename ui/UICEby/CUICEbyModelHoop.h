#pragma once
// The embroidery hoop model: its value is the selected hoop index. There is one per process, made
// by the embroidery UI; until then getInstance answers null. It keeps the selected hoop with its
// geometry (from the hoop factory; without one the built-in sizes apply) and answers size, centre
// and inside-the-hoop questions.
// Thread: the UI thread.
#include "framework/MMU/CRcPtr.h"
#include "machine/HGD/CHoop.h"
#include "machine/UEPI/CIteratorAccess.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <cstdint>
#include <vector>

namespace UEPI {
class IStitchIterator;
} // namespace UEPI

namespace UICEby {

class IUIEbyHoopCB;

class CUICEbyModelHoop : public UIF::CUIFDefaultValueModel {
public:
    // Becomes the single instance; a second one is a fatal error.
    CUICEbyModelHoop();
    // Forgets the single instance.
    ~CUICEbyModelHoop() override;

    // The single instance, or null before it is made.
    static CUICEbyModelHoop* getInstance();

    // Followers: each is registered once; not owned.
    virtual void addHoopCB(IUIEbyHoopCB* callback);
    virtual void removeHoopCB(IUIEbyHoopCB* callback);

    // Selects the hoop of that index (0..4) and loads its geometry; false for -1 and for the
    // selected index unless forced.
    bool selectHoop(std::int32_t index, bool force);
    std::int32_t getAttachedHoop() const { return m_attachedHoop; }
    bool isHoopAttached() const { return m_attachedHoop != -1; }
    bool hasSelectedHoop() const { return m_selectedHoop != -1; }
    // The size of the selected hoop.
    void getHoopSize(std::int32_t& width, std::int32_t& height);
    // The size of the hoop of that index: its geometry's, else the built-in one.
    void getHoopSizeByIndex(std::int32_t index, std::int32_t& width, std::int32_t& height);
    void getHoopCentre(std::int32_t& x, std::int32_t& y);
    bool isInsideHoop(std::int32_t x, std::int32_t y);
    void getNeedlePosition(std::int32_t& x, std::int32_t& y) const;
    // Stores a changed position inside the hoop; false otherwise.
    bool setNeedlePosition(std::int32_t x, std::int32_t y);
    // A basting path along the inside of the hoop's outline.
    void createHoopBastingStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& stitches,
                                   std::int32_t minimumDistance);

private:
    MMU::CRcPtr<HGD::CHoop> m_geometry;
    bool m_freeArm = false;
    std::int32_t m_attachedHoop = -1;
    std::int32_t m_hoopSeries = 0;
    std::int32_t m_selectedHoop = -1;
    std::int32_t m_needleX = 0;
    std::int32_t m_needleY = 0;
    std::vector<IUIEbyHoopCB*> m_hoopCallbacks;
};

} // namespace UICEby
