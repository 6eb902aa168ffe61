/*
 * Keeps doubles in the registry: writeValue creates the key and stores the value's bytes,
 * readValue opens an existing key and turns them back. Both build the path with fullKey and ask
 * store() at each call. The caller's variable is assigned only after status, type and length have
 * passed, so it can hold a default beforehand.
 */
#include "emulator/PFE/CRegistry.h"

#include "emulator/PFE/PFETrace.h"
#include "platform/RegistryStore.h"

#include <atomic>
#include <cstdint>
#include <cstring>

namespace PFE {

namespace {

constexpr const char* kRoot = "Software\\Tolvane\\Kvd";

std::atomic<platform::RegistryStore*> g_store{nullptr};

platform::RegistryStore& store()
{
    // Loaded once, so that the null check and the use see the same pointer. The store is not owned
    // and must outlive its use here.
    platform::RegistryStore* chosen = g_store.load();
    return chosen != nullptr ? *chosen : platform::RegistryStore::machineStore();
}

std::string fullKey(const std::string& relativePath)
{
    return std::string(kRoot) + "\\" + relativePath;
}

// The stored form: the double's bytes in little-endian order.
void toBytes(double value, std::uint8_t (&bytes)[8])
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
        // Shifting the number, not reading its memory, makes the order independent of the host:
        // 1.0 has the bits 0x3FF0000000000000 and gives six zero bytes, then F0, 3F.
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

double fromBytes(const std::uint8_t (&bytes)[8])
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        // Widened before the shift, since a byte would be promoted only to int, too narrow for
        // shifts up to 56.
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

void CRegistry::setStore(platform::RegistryStore* chosen)
{
    g_store.store(chosen);
}

void CRegistry::readValue(const std::string& relativePath, const std::string& name, double& value)
{
    // An existing key only: restoring must not add empty keys (each addition rewrites the file).
    platform::RegistryKey key;
    if (!key.open(store(), fullKey(relativePath))) {
        return;
    }
    std::uint8_t bytes[8] = {};
    std::uint32_t type = platform::kRegNone;
    std::uint32_t length = sizeof bytes;
    const platform::RegStatus status = key.queryValue(name, &type, bytes, &length);
    // A value not yet saved is a normal case and leaves no trace, unlike one of the wrong form.
    if (status == platform::RegStatus::notFound) {
        return;
    }
    if (status != platform::RegStatus::ok || type != platform::kRegBinary || length != sizeof bytes) {
        g_trace.line(TCSI::kTraceWarning, "registry value '" + name + "' of '" + fullKey(relativePath) +
                                              "' is not an 8-byte binary value: ignored");
        return;
    }
    value = fromBytes(bytes);
}

bool CRegistry::writeValue(const std::string& relativePath, const std::string& name, double value)
{
    platform::RegistryKey key;
    std::uint8_t bytes[8];
    toBytes(value, bytes);
    if (!key.create(store(), fullKey(relativePath)) ||
        key.setValue(name, platform::kRegBinary, bytes, sizeof bytes) != platform::RegStatus::ok) {
        g_trace.line(TCSI::kTraceError,
                     "registry value '" + name + "' of '" + fullKey(relativePath) + "' cannot be written");
        return false;
    }
    return true;
}

} // namespace PFE
