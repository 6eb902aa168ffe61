#pragma once
// The machine default factory (see IMachineDefaultFactory): 23 built-in control links (machine
// ranges, step limits, axis resolutions, reverse and back-stepping switches, temporary
// break requests) and 5 state outputs (the combination, pattern, segment and action index the
// processor is at, and the elongation style). One instance per process, made on first use by the
// stitch-pattern manager. Thread: the sewing controller's.
#include "stitch_processor/USP/processor/CUspService.h"
#include "stitch_processor/USP/operands/IMachineDefaultFactory.h"

#include <cstdint>
#include <map>

namespace USP {

class CMachineDefaultFactory : public IMachineDefaultFactory, public CUspService<CMachineDefaultFactory> {
public:
    // Empties the tables; operands held elsewhere live on.
    ~CMachineDefaultFactory() override;

    void getControlLinkIds(PARI::CParamIdKeySet& ids) const override;
    void getStateOutputIds(PARI::CParamIdKeySet& ids) const override;
    OperandPtr getControlLink(std::uint32_t parameterId) const override;
    OperandPtr getStateOutput(std::uint32_t parameterId) const override;
    void setDefaults(const PARI::IParameterSet& controlLinks, const PARI::IParameterSet& stateOutputs) override;
    void setUpDefaults() override;

    // Empties both tables, the control links first.
    void clearDefaults();
    void setUpControlLinks();
    void setUpStateOutputs();

private:
    using OperandMap = std::map<std::uint32_t, OperandPtr>;

    friend class CUspService<CMachineDefaultFactory>;
    // Made with the built-in defaults.
    CMachineDefaultFactory();

    OperandMap m_controlLinks;
    OperandMap m_stateOutputs;
};

} // namespace USP
