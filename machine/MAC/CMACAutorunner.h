#pragma once
// The autorun file of the memory stick, "PC_CARD\AppData\autorun.xml": the mode in which the
// machine starts ("MainMode", "SubMode") and a command script that is run at once ("Script").
// The start-up investigation reads it when nothing else chose the first mode. Thread: the machine
// controller's. Made and dropped by the start-up mode investigator.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <string>

namespace MAC {

class CMACAutorunner : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "autorunner";
    static constexpr const char* kFileName = "PC_CARD\\AppData\\autorun.xml";

    const char* getName() const override { return kClassName; }
    // "MainMode", "SubMode", "Script": strings.
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    std::int32_t getVersion() const override { return 1; }

    // Reads the file (XMLENV); false when it is missing or cannot be read. The path goes through
    // the file-access layer, which keeps it inside the machine root.
    bool load(const std::string& fileName = kFileName);
    // The mode the file names: "MainMode" among the run modes 0 to 7 and "SubMode" (empty: Idle)
    // among the sub-modes 0 to 155, each exactly. Names that match nothing are traced as Errors;
    // found only when both matched.
    bool lookupMode(std::int32_t& runMode, std::int32_t& subMode) const;
    // Runs "Script" (when set) in an executer on the calling framework thread that ends itself; a
    // script that does not load is dropped.
    void runScript() const;

    void setMainMode(std::string value) { m_mainMode = std::move(value); }
    void setSubMode(std::string value) { m_subMode = std::move(value); }
    void setScript(std::string value) { m_script = std::move(value); }

private:
    std::uint16_t m_objectId = 0;
    std::string m_mainMode;
    std::string m_subMode;
    std::string m_script;
};

} // namespace MAC
