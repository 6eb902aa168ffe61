#pragma once
// An output item: a node that shows a value of the network to the person operating the emulator.
// It announces itself in the initialise phase with its presentation ("Description", "Factor",
// "RangeMin", "RangeMax", "Unit") and its current value, and from then on reports every change of
// its value. The reports are sent after the expression lock is released (NOTE 1 of CExpression.h).
// Thread: the announcement on the emulator listener's; reports on the updating thread. Owned by
// the parent's map.
#include "emulator/PFE/CItem.h"
#include "emulator/PFE/COutputExpression.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"

#include <string>

namespace PFE {

class COutputItem : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender,
                    public CItem,
                    public COutputExpression {
public:
    // The input "Value", the item id, then the presentation.
    void resolveInputs() override;
    std::string getItemId() const override { return itemId(); }
    // Announces itself as an output with its current value; later changes are reported.
    void initializeItem(SYMI::CConfirmationTokenPtr token) override;
    void onValueChanged(double value) override;

private:
    std::string m_description;
    double m_factor = 1.0;
    // Guarded by the expression lock.
    bool m_announced = false;
    double m_rangeMax = 0.0;
    double m_rangeMin = 0.0;
    std::string m_unit;
};

} // namespace PFE
