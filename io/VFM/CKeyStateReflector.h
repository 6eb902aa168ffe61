#pragma once
// One key of one delegator: records whether its key is held, from the events that its key's
// registry hands it, and after each event asks the delegator to evaluate. It stands in its key's
// registry while the delegator has callbacks.
// Thread: its handler's. Owned by its delegator.
#include "io/VFM/VfmFwd.h"

#include <cstdint>

namespace VFM {

class CKeyStateReflector {
public:
    // A null delegator is a fatal error.
    CKeyStateReflector(const CKeyCodeMapEntry& entry, std::uint16_t keyCode, CVirtualFunctionDelegator* delegator);
    virtual ~CKeyStateReflector() = default;

    CKeyStateReflector(const CKeyStateReflector&) = delete;
    CKeyStateReflector& operator=(const CKeyStateReflector&) = delete;

    // Each sets touched, records the state when the code is the reflector's own, and evaluates.
    virtual void onKeyPressed(std::uint16_t keyCode);
    virtual void onKeyReleased(std::uint16_t keyCode);

    // Enters the reflector in the registry of its key code, which is made (and so subscribes the
    // handler to the key) when the table has none; the registry's answer.
    bool activate(RegistryTable& table, CKeyCodeHandler& handler);
    // Takes the reflector out of its key's registry; false when there is no registry or it was not in.
    bool deactivate(RegistryTable& table);

    bool isPressed() const { return m_pressed; }
    bool isTouched() const { return m_touched; }
    void setTouched(bool touched) { m_touched = touched; }
    const CKeyCodeMapEntry& getEntry() const { return m_entry; }
    std::uint16_t getKeyCode() const { return m_keyCode; }

    // a's entry priority is above b's. Null reflectors are a fatal error.
    static bool hasHigherPriority(const CKeyStateReflector* a, const CKeyStateReflector* b);
    // b's function code is in a's exclusion list. Null reflectors are a fatal error.
    static bool excludes(const CKeyStateReflector* a, const CKeyStateReflector* b);

private:
    void onKey(std::uint16_t keyCode, bool pressed);

    bool m_touched = false;
    const CKeyCodeMapEntry& m_entry;
    std::uint16_t m_keyCode;
    bool m_pressed = false;
    CVirtualFunctionDelegator* m_delegator;
};

} // namespace VFM
