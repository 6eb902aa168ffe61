#pragma once
// Whether the installed presser foot is the one the selected pattern recommends: state 0 (no
// alert) for the recommended foot, its "C" variant or a stitch-regulator foot in place; 1
// (selected) for one of the listed alternatives; 2 (active) for another foot or when no foot name
// is known. Its text is the installed foot's designation. Worked out at construction and at every
// change of the foot name, the recommendation, the alternatives and the stitch-regulator foot.
// One instance, made on the first getInstance; the window adapter's widgets hold its references
// and the last release ends it.
// Thread: UI thread (made there; the parameter messages arrive on the thread that made it).
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UIF/models/CUIFPresentationModel.h"

#include <cstddef>
#include <cstdint>

namespace UIF {
class CUIFSimpleTextProvider;
}

namespace UICSew {

class CUICSewModelRecommendedPresserFootAlert : public UIF::CUIFPresentationModel,
                                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr std::uint16_t kFootName = 350;        // KVD_PRESSER_FOOT_NAME
    static constexpr std::uint16_t kRecommendation = 217;  // KVD_PRESSER_FOOT_RECOMMENDATION
    static constexpr std::uint16_t kAlternatives = 218;    // KVD_PRESSER_FOOT_ALTERNATIVES
    static constexpr std::uint16_t kRegulatorFootIn = 248; // ZRL_PRESSER_FOOT_INSTALLED
    // The designation shown for a foot name of a family ("FAMILY..."): the standard foot.
    static constexpr const char* kStandardFoot = "1C";
    // The foot-name buffer, terminator included: longer names are cut.
    static constexpr std::size_t kNameSize = 52;

    // The single instance, made on the first call (uncounted: the caller takes its reference).
    static CUICSewModelRecommendedPresserFootAlert* getInstance();

    // Clears the instance pointer.
    ~CUICSewModelRecommendedPresserFootAlert() override;

    // Over the foot name; the same provider for the model's whole life.
    UIF::IUIFTextProvider* getTextProvider() override;
    bool isActive() override { return m_state == 2; }
    bool isSelected() override { return m_state == 1; }
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    std::int32_t getState() const { return m_state; }
    const char* getFootName() const { return m_footName; }

private:
    CUICSewModelRecommendedPresserFootAlert();

    void evaluate();
    void writeFootName(const char* name, std::size_t length);

    char m_footName[kNameSize] = {};
    std::int32_t m_state = 2;
    UIF::CUIFSimpleTextProvider* m_textProvider;

    static CUICSewModelRecommendedPresserFootAlert* s_instance;
};

} // namespace UICSew
