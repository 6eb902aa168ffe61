#pragma once
// One mapping of the key-code map: the virtual function that a key, or a combination of keys held
// together, triggers; for a single key whether it fires on pressing or on releasing; and how it
// competes with other functions on a shared key (a priority, 0 for none, and the functions it
// excludes). Read from the stored map and never changed afterwards. Owned by the map.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <vector>

namespace VFM {

class CKeyCodeMapEntry : public SERI::IComplexType {
public:
    static constexpr const char* kTypeName = "KeyCodeMapEntry";

    CKeyCodeMapEntry() = default;
    // A filled entry, for the map's owner and tests.
    CKeyCodeMapEntry(std::uint16_t functionCode, bool activationOnPressed, std::vector<std::uint16_t> keyCodes,
                     std::uint16_t priority, std::vector<std::uint16_t> xorFunctions);

    std::uint16_t getVirtualFunctionCode() const { return m_functionCode; }
    bool isActivationOnPressed() const { return m_activationOnPressed; }
    const std::vector<std::uint16_t>& getKeyCodes() const { return m_keyCodes; }
    std::uint16_t getPriority() const { return m_priority; }
    const std::vector<std::uint16_t>& getXorFunctions() const { return m_xorFunctions; }

    // SERI::IComplexType: "Priority", "ActivationOnPressed", "KeyCode" (collection),
    // "VirtualFunctionCode", "XOR_Functions" (collection); the simple ones mandatory. Version 0.
    const char* getName() const override { return kTypeName; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

private:
    std::uint16_t m_functionCode = 0;
    bool m_activationOnPressed = false;
    std::vector<std::uint16_t> m_keyCodes;
    std::uint16_t m_priority = 0;
    std::vector<std::uint16_t> m_xorFunctions;
    std::uint16_t m_objectId = 0;
};

} // namespace VFM
