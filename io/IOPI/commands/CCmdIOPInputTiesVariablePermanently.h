#pragma once
// Adds up the changes of the input "Name" into the session variable "Variable", starting from
// "InitialValue", at execution and then every "PollingTimeMs" until terminated (see
// APermanentInputCmd). The input's range is a circle: a step across its end counts as the short
// way round (a machine position, 0 ... 143, going from 143 to 0 adds 1), and the sum is held
// within "RangeMin" ... "RangeMax". The input is the first point of that name that is a digital
// input, an analog input (read mode 3) or a machine-position point, checked and opened at
// preparation. The sum lives in the command: a later run of the same command goes on from it.
// A missing input or a refused first read fails the run with "Invalid IOP-Input <Name> or failed
// to read" (Error). Thread: as APermanentInputCmd.
#include "io/IOPI/commands/APermanentInputCmd.h"

#include <cstdint>

namespace IOPI {

class CCmdIOPInputTiesVariablePermanently : public APermanentInputCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPInputTiesVariablePermanently";
    static void registerClass();

    CCmdIOPInputTiesVariablePermanently();
    ~CCmdIOPInputTiesVariablePermanently() override;

    const char* getName() const override { return kClassName; }
    // "Name", "Variable", "PollingTimeMs": text each; "InitialValue", "RangeMin", "RangeMax":
    // numbers.
    void serialize(SERI::ISerContext& context) override;

protected:
    void onPrepare() override;
    bool readFirst() override;
    void poll() override;

private:
    // The input's range, taken at preparation.
    std::int64_t m_rangeUpper = 0;
    std::int64_t m_rangeLower = 0;
    std::int32_t m_lastValue = 0;
    double m_rangeMax = 0.0;
    double m_rangeMin = 0.0;
    // Also the running sum.
    double m_initialValue = 0.0;
};

} // namespace IOPI
