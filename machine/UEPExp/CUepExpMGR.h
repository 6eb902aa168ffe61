#pragma once
// The embroidery-design manager for EXP and DST designs: it keeps the embroidery UI's own combined
// design and makes further ones for their callers. Installed by the start-up as UEPI::IUepMGR and
// deleted by its tear-down. Thread: the embroidery UI's.
#include "machine/UEPI/IUepMGR.h"

namespace UEPExp {

class CCombinedDesign;

class CUepExpMGR : public UEPI::IUepMGR {
public:
    CUepExpMGR();
    ~CUepExpMGR() override;
    CUepExpMGR(const CUepExpMGR&) = delete;
    CUepExpMGR& operator=(const CUepExpMGR&) = delete;

    UEPI::ICombinedDesign* getCombinedDesign() override;
    UEPI::ICombinedDesign* createCombinedDesign() override;
    // Hands the thread to the own combined design, which it creates when needed.
    void setRecalculationThread(FwThread* thread) override;

private:
    CCombinedDesign* m_combinedDesign = nullptr;
};

} // namespace UEPExp
