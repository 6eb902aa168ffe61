#pragma once
// One installable firmware release of the stitch-regulator foot in the update table: its
// application, bootloader and hardware revisions, each five characters "XX.YY".
// Thread: the stitch regulator's. Owned by the update table.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace ASL {

class CZrlVersionElement : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "ASL::CZrlVersionElement";

    CZrlVersionElement() = default;
    CZrlVersionElement(std::string hardware, std::string bootloader, std::string application)
        : m_applicationRevision(std::move(application)), m_bootloaderRevision(std::move(bootloader)),
          m_hardwareRevision(std::move(hardware))
    {
    }

    const char* getName() const override { return kClassName; }
    // "ZRLHardwarerevision", "ZRLBootloaderrevision", "ZRLApplicationrevision", all mandatory.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    const std::string& getApplicationRevision() const { return m_applicationRevision; }
    const std::string& getBootloaderRevision() const { return m_bootloaderRevision; }
    const std::string& getHardwareRevision() const { return m_hardwareRevision; }

private:
    std::string m_applicationRevision;
    std::string m_bootloaderRevision;
    std::string m_hardwareRevision;
    std::uint16_t m_objectId = 0;
};

} // namespace ASL
