#pragma once
// The registry of the machine's host: keys named by paths ("Software\Tolvane\Kvd\PFGWin32") holding
// typed values, kept in one text file below the machine root. Values keep their type number and
// their exact bytes. Key and value names match without regard to letter case, as on the machine's
// host. Thread: any; one lock guards the store and every write rewrites the file.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// Value types, with the numbers of the machine's host.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegMultiSz = 7;
constexpr std::uint32_t kRegQword = 11;

enum class RegStatus {
    ok,
    notFound, // no such key or value
    moreData, // the buffer is too small; the length tells the size needed
    failed,   // malformed key path, or the file could not be written
};

class RegistryStore {
public:
    // The store kept in the file; a missing or unreadable file is an empty store. Lines of the
    // file that cannot be read are skipped.
    explicit RegistryStore(std::string filePath);

    // The store in the machine root's registry folder, made on first use.
    static RegistryStore& machineStore();

    // Creates the key and its missing parents; failed for a malformed path or when the file
    // cannot be written.
    RegStatus createKey(const std::string& key);
    bool hasKey(const std::string& key) const;
    // As the host's query: type and length are filled whenever the value exists; data may be
    // null to ask for the size; a buffer shorter than the value gives moreData and no bytes.
    RegStatus queryValue(const std::string& key, const std::string& name, std::uint32_t* type, void* data,
                         std::uint32_t* length) const;
    // Sets the value in an existing key (notFound otherwise) and writes the file.
    RegStatus setValue(const std::string& key, const std::string& name, std::uint32_t type, const void* data,
                       std::uint32_t length);

    const std::string& getFilePath() const { return m_filePath; }

private:
    struct Value {
        std::string name;
        std::uint32_t type = kRegNone;
        std::vector<std::uint8_t> bytes;
    };
    struct Key {
        std::string path;
        std::map<std::string, Value> values; // by lower-case name
    };
    using Keys = std::map<std::string, Key>; // by lower-case path

    void load();
    bool save(const Keys& keys) const;

    std::string m_filePath;
    mutable std::mutex m_mutex;
    Keys m_keys;
};

// An open key of a store, in the manner of the host's key handles.
class RegistryKey {
public:
    ~RegistryKey() { close(); }

    // Opens the key, creating it first when missing; false when that fails.
    bool create(RegistryStore& store, const std::string& path);
    // Opens an existing key; false when there is none.
    bool open(RegistryStore& store, const std::string& path);
    void close() { m_store = nullptr; }
    bool isOpen() const { return m_store != nullptr; }

    // As RegistryStore::queryValue and setValue; failed on a closed key.
    RegStatus queryValue(const std::string& name, std::uint32_t* type, void* data, std::uint32_t* length) const;
    RegStatus setValue(const std::string& name, std::uint32_t type, const void* data, std::uint32_t length);

private:
    RegistryStore* m_store = nullptr;
    std::string m_path;
};

} // namespace platform
