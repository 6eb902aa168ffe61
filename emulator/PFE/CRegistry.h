#pragma once
// The value store of the emulator: node values kept across runs in the host's registry, each as a
// binary value of the 8 bytes of an IEEE double (little-endian) below the key
// "Software\Tolvane\Kvd\" and a relative path. No instances. Thread: any (the registry store has
// its own lock); all nodes restore and save on the emulator's thread.
#include <string>

namespace platform {
class RegistryStore;
}

namespace PFE {

class CRegistry {
public:
    CRegistry() = delete;

    // The store used, by default the machine root's; a test hands one of its own (null: back to
    // the default). Set before the network is loaded.
    static void setStore(platform::RegistryStore* store);

    // Reads the value into value. Nothing stored leaves value as it was; a value that is not an
    // 8-byte binary value is ignored with a Warning.
    static void readValue(const std::string& relativePath, const std::string& name, double& value);
    // Writes the value, creating the key; false, with an Error trace, when the store refused.
    static bool writeValue(const std::string& relativePath, const std::string& name, double value);
};

} // namespace PFE
