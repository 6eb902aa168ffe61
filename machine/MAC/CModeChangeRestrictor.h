#pragma once
// The white list of run-mode changes ("ModeChangeWhiteList"): for each run mode changed from, the
// run modes that may follow. It is loaded from the internal drive and asked before every forward
// change, but the list has no effect: every change is allowed. A stored list that cannot be read
// (an entry of another class, a damaged object) leaves the list empty. Thread: the machine
// controller's. Owned by the mode controller.
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace PLAI {
class IPersistenceMGR;
}

namespace MAC {

class CModeChangeRestrictor : public SERI::IComplexType, public SERI::IComplexTypeFactory {
public:
    static constexpr const char* kClassName = "ModeChangeWhiteList";

    // The run modes that may follow one run mode.
    class CWhiteListEntry : public SERI::IComplexType {
    public:
        static constexpr const char* kClassName = "CWhiteListEntry";

        const char* getName() const override { return kClassName; }
        void serialize(SERI::ISerContext& context) override;
        std::uint16_t getObjectId() const override { return m_objectId; }
        void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

        const std::vector<std::uint16_t>& getToModes() const { return m_toModes; }

    private:
        std::uint16_t m_objectId = 0;
        std::vector<std::uint16_t> m_toModes;
    };

    using WhiteMap = std::map<std::uint16_t, std::unique_ptr<CWhiteListEntry>>;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // Makes the map's values: a CWhiteListEntry, nothing else (traced as an Error).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // Fills the list from the stored object; none stored leaves it as it is, a stored one that
    // cannot be read leaves it empty. True when a list was read.
    bool load(PLAI::IPersistenceMGR* persistence);

    // Every change is allowed; the list is not consulted.
    bool isAllowed(std::int32_t fromRunMode, std::int32_t toRunMode) const;

    const WhiteMap& getWhiteMap() const { return m_whiteMap; }

private:
    std::uint16_t m_objectId = 1;
    WhiteMap m_whiteMap;
};

} // namespace MAC
