#pragma once
// The types that the classes of the virtual-function dispatch pass around.
#include <cstdint>
#include <map>
#include <memory>

namespace VFM {

class CKeyCodeHandler;
class CKeyCodeMapEntry;
class CKeyStateReflector;
class CKeyStateReflectorRegistry;
class CVirtualFunctionDelegator;
class IVirtualFunctionCB;

// A handler's reflector registries by key code; owned by the handler.
using RegistryTable = std::map<std::uint16_t, std::unique_ptr<CKeyStateReflectorRegistry>>;

} // namespace VFM
