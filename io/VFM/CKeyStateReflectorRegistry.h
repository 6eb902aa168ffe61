#pragma once
// All reflectors of one key code within one handler. Made at the first activation of a reflector
// of its key, it subscribes the handler to the key's messages (asking for the key's current state
// when the key belongs to the service or the calibration function, which are read at start-up)
// and stays until the handler goes. Each key event goes to every reflector of priority 0, and to those of the
// prioritised reflectors that win against the ones they exclude (see onKey in the .cpp).
// Thread: its handler's. Owned by the handler's registry table.
#include "io/VFM/VfmFwd.h"

#include <cstdint>
#include <vector>

namespace VFM {

class CKeyStateReflectorRegistry {
public:
    CKeyStateReflectorRegistry(std::uint16_t keyCode, CKeyCodeHandler& handler);
    virtual ~CKeyStateReflectorRegistry() = default;

    CKeyStateReflectorRegistry(const CKeyStateReflectorRegistry&) = delete;
    CKeyStateReflectorRegistry& operator=(const CKeyStateReflectorRegistry&) = delete;

    virtual void onKeyPressed(std::uint16_t keyCode);
    virtual void onKeyReleased(std::uint16_t keyCode);

    // Into the list of its entry's kind (priority 0 or above); false when it was there already. A
    // null reflector is a fatal error.
    bool add(CKeyStateReflector* reflector);
    // Out of its list; false when it was not there. A null reflector is a fatal error.
    bool remove(CKeyStateReflector* reflector);

    std::size_t getReflectorCount() const { return m_unprioritised.size() + m_prioritised.size(); }

private:
    using List = std::vector<CKeyStateReflector*>;

    void onKey(std::uint16_t keyCode, bool pressed);
    List& listOf(const CKeyStateReflector& reflector);

    // Borrowed: the reflectors belong to their delegators.
    List m_unprioritised;
    List m_prioritised;
};

} // namespace VFM
