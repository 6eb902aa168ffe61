#pragma once
// A named table that translates numbers: key-to-value pairs read with the command. When run it
// makes the table known to its session under "Name" (replacing an earlier one of that name), so
// that CCmdMapVariableValues can look values up in it; terminating it withdraws the name.
// In every serial form the table follows the attributes: "Size", then "Key" and "Value" per
// entry, written in ascending key order. Thread: as every command. The session's mapping
// context borrows the command.
#include "commands/CMDI/core/ICmd.h"
#include "commands/CMDI/core/ICmdContext.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace CMDI {

class CCmdValueMapping : public ICmd {
public:
    class CValueMappingContext;

    static constexpr const char* kClassName = "CCmdValueMapping";
    // The most entries a table read from a script may hold.
    static constexpr std::int32_t kMaxEntries = 100000;
    static void registerClass();

    CCmdValueMapping();
    ~CCmdValueMapping() override;

    const char* getName() const override { return kClassName; }
    // "Name": text; "Type": whole number (kept, not used); then the table.
    void serialize(SERI::ISerContext& context) override;
    // Reads the attributes and the table; a key that comes twice keeps the later value. A size
    // outside 0..kMaxEntries or a key that is not a number fails the read.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;

    const std::string& getMappingName() const { return m_name; }
    // The value of the key, compared exactly; false when the key is not in the table.
    bool map(double key, double& value) const;

protected:
    void doExecute() override;
    void onTerminate() override;

private:
    std::string m_name;
    std::int32_t m_type = 0;
    std::map<double, double> m_table;
    // The table as the serial form holds it: filled from the table before it is written, read
    // into and then turned into the table.
    std::vector<std::pair<double, double>> m_entries;
    // The size read was refused.
    bool m_sizeRefused = false;
};

// The value mappings of one session by name. Thread: the session's. Owned by its session; the
// mappings are borrowed from their scripts and leave it when they are terminated.
class CCmdValueMapping::CValueMappingContext : public ICmdContext {
public:
    // Enters the mapping under its name, replacing an earlier one.
    void add(const CCmdValueMapping& mapping);
    // Withdraws the name when the mapping is the one entered under it.
    void remove(const CCmdValueMapping& mapping);
    // The mapping of that name, or null.
    const CCmdValueMapping* find(const std::string& name) const;

private:
    std::map<std::string, const CCmdValueMapping*> m_mappings;
};

} // namespace CMDI
