#pragma once
// One function code of one handler: a key-state reflector for each key of the function's map entry
// and a stack of client callbacks. While the stack holds a callback the reflectors stand in their
// keys' registries; when the function's activation rule holds after a key event, the callback on
// top is told (and a key sound asked for).
// Thread: its handler's. Owned by the handler; the entry belongs to the key-code map, the
// callbacks to their clients.
#include "io/VFM/VfmFwd.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace VFM {

class CVirtualFunctionDelegator {
public:
    // Makes one reflector per key of the entry, in the entry's order; nothing is registered yet.
    CVirtualFunctionDelegator(const CKeyCodeMapEntry& entry, RegistryTable& table, CKeyCodeHandler& handler);
    virtual ~CVirtualFunctionDelegator();

    CVirtualFunctionDelegator(const CVirtualFunctionDelegator&) = delete;
    CVirtualFunctionDelegator& operator=(const CVirtualFunctionDelegator&) = delete;

    // Called by a reflector after each event it got: tells the top callback when activated.
    virtual void evaluate();

    // Pushes the callback; the first one activates the reflectors, stopping at the first that
    // answers false. The last activation's answer; true when the stack was deeper or without keys.
    bool addCallback(IVirtualFunctionCB* callback);
    // Takes the callback out of the stack wherever it stands (see NOTE 1 in the .cpp); when the
    // stack runs empty the reflectors are deactivated, stopping at the first that answers false,
    // and that answer is given. True otherwise.
    bool removeCallback(IVirtualFunctionCB* callback);
    bool hasEntry(const CKeyCodeMapEntry* entry) const { return entry == &m_entry; }
    // A combination: every key held. A single key: its state equals the entry's activation flag.
    bool isActivated() const;

    std::size_t getCallbackCount() const { return m_callbacks.size(); }
    const CKeyCodeMapEntry& getEntry() const { return m_entry; }

private:
    const CKeyCodeMapEntry& m_entry;
    RegistryTable& m_registries;
    std::vector<std::unique_ptr<CKeyStateReflector>> m_reflectors;
    CKeyCodeHandler& m_handler;
    // Borrowed; the last one is the top.
    std::vector<IVirtualFunctionCB*> m_callbacks;
};

} // namespace VFM
