#pragma once
// The stitch-pattern processor manager: owns the processor facade and the holder of the user
// callback. Installed by the start-up as USPI::IUniversalSewingProcessorMGR before the sewing
// controller exists; it lives as long as the process. Thread: made by the start-up; the facade is
// used on the sewing controller's thread.
#include "stitch_processor/USPI/IUniversalSewingProcessorMGR.h"

#include <memory>

namespace USP {

class CUniversalSewingProcessor;
class CUniversalSewingProcessorCB;

class CUniversalSewingProcessorMGR : public USPI::IUniversalSewingProcessorMGR {
public:
    CUniversalSewingProcessorMGR();
    // Deletes the facade, then the callback holder.
    ~CUniversalSewingProcessorMGR() override;
    CUniversalSewingProcessorMGR(const CUniversalSewingProcessorMGR&) = delete;
    CUniversalSewingProcessorMGR& operator=(const CUniversalSewingProcessorMGR&) = delete;

    USPI::IUniversalSewingProcessor* getUniversalSewingProcessor() override;

private:
    std::unique_ptr<CUniversalSewingProcessorCB> m_callbackHolder;
    std::unique_ptr<CUniversalSewingProcessor> m_facade;
};

} // namespace USP
