#pragma once
// One row of the presser-foot loader's table: a presser-foot id that the recognition announces
// and its family, named by the parameter set of the family's own foot. The row loads the family's
// set when first asked, answers which feet fit the family, and loads and announces foot sets.
// Thread: the recognition manager's. Owned by the loader.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PARI {
class CParamSetPacker;
class IParameterSet;
}

namespace PFRTalix2 {

class CId2PresserFootFamily : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CId2PresserFootFamily";
    static constexpr const char* kFootSetPrefix = "KVD_PFT_";
    static constexpr const char* kDefaultSetName = "KVD_PFT_0_DEFAULT";

    // Gives a foot set the parameters it lacks; null when there is none.
    class IDefaultSetSource {
    public:
        virtual ~IDefaultSetSource() = default;
        virtual const PARI::IParameterSet* getDefaultFootSet() = 0;
    };

    CId2PresserFootFamily();
    CId2PresserFootFamily(std::int32_t id, std::string family);
    ~CId2PresserFootFamily() override;

    std::int32_t getId() const { return m_id; }
    const std::string& getFamily() const { return m_family; }
    const std::string& getFootSetName() const { return m_footSetName; }
    // Borrowed; the loader sets it after reading its configuration.
    void setDefaultSetSource(IDefaultSetSource* source) { m_defaults = source; }

    // Loads the family's set at the first call and answers whether it is there.
    bool loadFamilySet();
    // Whether the foot of that name belongs to the family: its own foot, or one of the names the
    // family's set lists in KVD_PRESSER_FOOT_POSSIBLE_NAMES.
    bool isFootOfFamily(const std::string& name);
    // Appends the names the family's set lists (nothing when it is not loaded).
    void addPossibleNames(std::vector<std::string>& names);
    // Loads and announces the set "KVD_PFT_" + name; false when it cannot be loaded.
    bool loadFoot(const std::string& name);
    // Loads and announces the set of the foot loaded last.
    bool reload();
    // Makes the family's own foot the current one and announces it as not recognised.
    void clearFoot();

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

private:
    bool loadFootSet(const std::string& setName);
    void applySet(const PARI::IParameterSet& set);
    void announceRecognized(bool recognized, bool limited);

    std::int32_t m_id = 0;
    std::string m_family;
    std::string m_footSetName;
    std::uint16_t m_objectId = 1;
    std::unique_ptr<PARI::CParamSetPacker> m_familySet;
    bool m_familySetLoaded = false;
    IDefaultSetSource* m_defaults = nullptr;
};

} // namespace PFRTalix2
