#pragma once
// Turns the presser-foot id that the recognition announces into a foot family, loads the set of
// the selected foot (or of the family's own foot) and announces its parameters, keeps the current
// foot in its set "PFR", publishes the names of the feet that fit, reports a selected foot of the
// wrong family as a condition item and refuses a start of the main drive while it does not fit.
// Thread: the recognition manager's (its receivers are bound there). Owned by that manager.
#include "drives/PFRTalix2/CId2PresserFootFamily.h"
#include "drives/UMSI/CMsgUMSImmediatelyBeforeStart.h"
#include "framework/SYMI/CConfirmationToken.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace PARI {
class CParamSetPacker;
class CPublicParamSetPacker;
}

namespace PFRTalix2 {

class CPresserFootLoader : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                           public SERI::IComplexType,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                           public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                           public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                           private CId2PresserFootFamily::IDefaultSetSource {
public:
    static constexpr const char* kClassName = "PFRTalix2_CPresserFootLoader";
    static constexpr const char* kSetName = "PFR";
    static constexpr std::uint16_t kCurrentFootNameId = 50;  // KVD_CURRENT_PRESSER_FOOT_NAME
    static constexpr std::uint16_t kFootNameId = 350;        // KVD_PRESSER_FOOT_NAME
    static constexpr std::uint16_t kOpticRecognizedId = 355; // KVD_PRESSER_FOOT_OPTIC_RECOGNIZED
    static constexpr std::uint16_t kPossibleNamesId = 368;   // KVD_PRESSER_FOOT_POSSIBLE_NAMES
    static constexpr std::uint16_t kRecognizedId = 369;      // KVD_PRESSER_FOOT_RECOGNIZED
    static constexpr std::uint16_t kLmsRequiredId = 372;     // KVD_LMS_REQUIRED

    CPresserFootLoader();
    ~CPresserFootLoader() override;

    // Loads the configuration and the set "PFR"; false when either cannot be loaded (both are
    // tried).
    bool readConfiguration();
    // Subscribes to the foot parameters; true.
    bool resolveRelations();
    // Joins the start permission and lets the token go.
    void initialize(const SYMI::CConfirmationTokenPtr& token);
    // From now on a start with a foot outside the attached family is refused.
    void start() { m_started = true; }

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;
    void onMsgUMSImmediatelyBeforeStart(UMSI::CMsgUMSImmediatelyBeforeStart* message) override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // The family of the id last recognised; null when none is selected.
    CId2PresserFootFamily* getSelectedFamily() const { return m_family; }
    bool isFootLoaded() const { return m_footLoaded; }
    std::int32_t getConditionItem() const { return m_conditionItem; }
    const std::vector<CId2PresserFootFamily*>& getId2Family() const { return m_id2Family; }
    // The first row of the table for the id; null without one.
    CId2PresserFootFamily* findFamily(std::int32_t id) const;
    // A family is selected and the foot last announced in KVD_PRESSER_FOOT_NAME belongs to it.
    bool isSelectedFootInFamily() const;

private:
    const PARI::IParameterSet* getDefaultFootSet() override;
    void clearTable();
    bool setFoot(const std::string& name);
    void announcePossibleNames();
    void sendConditionItem(bool fulfilled);
    void onOpticRecognized(std::int32_t id);
    void onCurrentFootName(const PARI::ParameterConstPtr& parameter);
    void onFootNameRequested(const std::string& name);
    void onRecognizedRequested(bool recognized);

    bool m_loadOnOpticRecognized = false;
    bool m_rememberLastSelectedFoot = false;
    bool m_saveFoot = true;
    std::string m_wrongFamilyCondition;
    std::vector<CId2PresserFootFamily*> m_id2Family;
    std::uint16_t m_objectId = 1;

    std::unique_ptr<PARI::CPublicParamSetPacker> m_pfrSet;
    std::unique_ptr<PARI::CParamSetPacker> m_defaultSet;
    std::int32_t m_conditionItem = 0;
    bool m_lmsRequired = false;
    bool m_footLoaded = false;
    bool m_started = false;
    CId2PresserFootFamily* m_family = nullptr;
};

} // namespace PFRTalix2
