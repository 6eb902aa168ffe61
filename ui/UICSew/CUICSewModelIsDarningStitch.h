#pragma once
// Whether the selected pattern is a darning stitch: value 1 (selected) while the darning length
// has a value, else 0. Every change of the darning length tells the observers.
// One instance, made on the first getInstance; widgets that bind it hold its references and the
// last release ends it.
// Thread: UI thread (made there; the parameter messages arrive on the thread that made it).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICSew {

class CUICSewModelIsDarningStitch : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                    public UIF::CUIFValueModel {
public:
    static constexpr std::uint16_t kDarningLength = 395; // SEW_PATTERN_DARNING_LENGTH

    // The single instance, made on the first call (uncounted: the caller takes its reference).
    static CUICSewModelIsDarningStitch* getInstance();

    // Clears the instance pointer.
    ~CUICSewModelIsDarningStitch() override;

    float getValue() override;
    float getMaximum() override { return 1.0F; }
    float getMinimum() override { return 0.0F; }
    bool isSelected() override { return getValue() != 0.0F; }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    CUICSewModelIsDarningStitch();

    static CUICSewModelIsDarningStitch* s_instance;
};

} // namespace UICSew
