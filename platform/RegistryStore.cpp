#include "platform/RegistryStore.h"

#include "platform/AsciiCase.h"
#include "platform/MachineRoot.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr const char* kStoreFileName = "registry.txt";
constexpr const char* kHeader =
    "# Registry of the Kvd machine emulator. \"[key]\" starts a key; each value line is\n"
    "# \"<type> <byte count> <bytes in hex, - when none> <name>\". %XX escapes in keys and names.\n";

// The key's parents and the key itself, in that order; empty for a malformed path (empty, or
// with an empty component).
std::vector<std::string> keyChain(const std::string& path)
{
    std::vector<std::string> chain;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('\\', start);
        std::size_t stop = end == std::string::npos ? path.size() : end;
        if (stop == start) {
            return {};
        }
        chain.push_back(path.substr(0, stop));
        if (end == std::string::npos) {
            return chain;
        }
        start = end + 1;
    }
}

bool needsEscape(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '%' || c == '[' || c == ']';
}

std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) {
            return false;
        }
        int high = hexDigit(text[i + 1]);
        int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string toHex(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty()) {
        return "-";
    }
    std::string out;
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        out += pair;
    }
    return out;
}

bool fromHex(const std::string& text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (text == "-") {
        return true;
    }
    if (text.empty() || text.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

bool parseNumber(const std::string& text, std::uint32_t& value)
{
    if (text.empty() || text.size() > 10) {
        return false;
    }
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (number > 0xFFFFFFFFu) {
        return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

} // namespace

RegistryStore::RegistryStore(std::string filePath) : m_filePath(std::move(filePath))
{
    load();
}

RegistryStore& RegistryStore::machineStore()
{
    static RegistryStore store(machinePath(std::string(kRegistryFolder) + "/" + kStoreFileName));
    return store;
}

void RegistryStore::load()
{
    std::ifstream file(m_filePath, std::ios::binary);
    if (!file) {
        return;
    }
    Key* current = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.front() == '[') {
            std::string path;
            current = nullptr;
            if (line.back() != ']' || !unescape(line.substr(1, line.size() - 2), path) || keyChain(path).empty()) {
                continue; // the values up to the next good key line are skipped with it
            }
            Key& key = m_keys[asciiLowerCase(path)];
            key.path = path;
            current = &key;
            continue;
        }
        if (current == nullptr) {
            continue;
        }
        // "<type> <length> <hex> <name>": the name is the rest after the third space.
        std::size_t first = line.find(' ');
        std::size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        std::size_t third = second == std::string::npos ? second : line.find(' ', second + 1);
        if (third == std::string::npos) {
            continue;
        }
        Value value;
        std::uint32_t length = 0;
        if (!parseNumber(line.substr(0, first), value.type) ||
            !parseNumber(line.substr(first + 1, second - first - 1), length) ||
            !fromHex(line.substr(second + 1, third - second - 1), value.bytes) || value.bytes.size() != length ||
            !unescape(line.substr(third + 1), value.name)) {
            continue;
        }
        current->values[asciiLowerCase(value.name)] = std::move(value);
    }
}

bool RegistryStore::save(const Keys& keys) const
{
    if (m_filePath.empty()) {
        return false;
    }
    std::ostringstream text;
    text << kHeader;
    for (const auto& [lower, key] : keys) {
        text << '[' << escape(key.path) << "]\n";
        for (const auto& [lowerName, value] : key.values) {
            text << value.type << ' ' << value.bytes.size() << ' ' << toHex(value.bytes) << ' ' << escape(value.name)
                 << '\n';
        }
    }
    std::error_code error;
    std::filesystem::path path(m_filePath);
    if (path.has_parent_path() && !createHostFolders(path.parent_path().string())) {
        return false;
    }
    // Written aside and renamed, so that a failed write never leaves half a store.
    std::string temporary = m_filePath + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) {
            return false;
        }
        file << text.str();
        file.flush();
        if (!file) {
            file.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, m_filePath, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

RegStatus RegistryStore::createKey(const std::string& key)
{
    std::vector<std::string> chain = keyChain(key);
    if (chain.empty()) {
        return RegStatus::failed;
    }
    std::lock_guard lock(m_mutex);
    if (m_keys.count(asciiLowerCase(key)) != 0) {
        return RegStatus::ok;
    }
    Keys changed = m_keys;
    for (const std::string& path : chain) {
        Key& entry = changed[asciiLowerCase(path)];
        if (entry.path.empty()) {
            entry.path = path;
        }
    }
    if (!save(changed)) {
        return RegStatus::failed;
    }
    m_keys.swap(changed);
    return RegStatus::ok;
}

bool RegistryStore::hasKey(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    return m_keys.count(asciiLowerCase(key)) != 0;
}

RegStatus RegistryStore::queryValue(const std::string& key, const std::string& name, std::uint32_t* type, void* data,
                                    std::uint32_t* length) const
{
    std::lock_guard lock(m_mutex);
    auto foundKey = m_keys.find(asciiLowerCase(key));
    if (foundKey == m_keys.end()) {
        return RegStatus::notFound;
    }
    auto found = foundKey->second.values.find(asciiLowerCase(name));
    if (found == foundKey->second.values.end()) {
        return RegStatus::notFound;
    }
    const Value& value = found->second;
    auto size = static_cast<std::uint32_t>(value.bytes.size());
    if (type != nullptr) {
        *type = value.type;
    }
    if (data != nullptr && (length == nullptr || *length < size)) {
        if (length != nullptr) {
            *length = size;
        }
        return RegStatus::moreData;
    }
    if (data != nullptr && size > 0) {
        std::memcpy(data, value.bytes.data(), size);
    }
    if (length != nullptr) {
        *length = size;
    }
    return RegStatus::ok;
}

RegStatus RegistryStore::setValue(const std::string& key, const std::string& name, std::uint32_t type, const void* data,
                                  std::uint32_t length)
{
    if (data == nullptr && length != 0) {
        return RegStatus::failed;
    }
    std::lock_guard lock(m_mutex);
    if (m_keys.count(asciiLowerCase(key)) == 0) {
        return RegStatus::notFound;
    }
    Keys changed = m_keys;
    Value& value = changed[asciiLowerCase(key)].values[asciiLowerCase(name)];
    value.name = name;
    value.type = type;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    value.bytes.assign(bytes, bytes + length);
    if (!save(changed)) {
        return RegStatus::failed;
    }
    m_keys.swap(changed);
    return RegStatus::ok;
}

bool RegistryKey::create(RegistryStore& store, const std::string& path)
{
    close();
    if (store.createKey(path) != RegStatus::ok) {
        return false;
    }
    m_store = &store;
    m_path = path;
    return true;
}

bool RegistryKey::open(RegistryStore& store, const std::string& path)
{
    close();
    if (!store.hasKey(path)) {
        return false;
    }
    m_store = &store;
    m_path = path;
    return true;
}

RegStatus RegistryKey::queryValue(const std::string& name, std::uint32_t* type, void* data, std::uint32_t* length) const
{
    if (m_store == nullptr) {
        return RegStatus::failed;
    }
    return m_store->queryValue(m_path, name, type, data, length);
}

RegStatus RegistryKey::setValue(const std::string& name, std::uint32_t type, const void* data, std::uint32_t length)
{
    if (m_store == nullptr) {
        return RegStatus::failed;
    }
    return m_store->setValue(m_path, name, type, data, length);
}

} // namespace platform
