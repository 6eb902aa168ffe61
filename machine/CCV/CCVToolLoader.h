#pragma once
// Loads the parameter set of a mounted sewing tool when the tool's name parameter changes (the
// set's name is a prefix followed by the tool's name; the stored set, else the set's factory
// definitions) and publishes every parameter of it, among
// them the tool's width range. A set that cannot be loaded is traced and otherwise ignored: the
// previous tool's parameters stay. The base of the needle and the stitch-plate loader.
// Thread: the condition checks' (built there). Owned by the condition-check manager.
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PARI {
class CParamSetPacker;
}

namespace CCV {

class CCVToolLoader : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    ~CCVToolLoader() override;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    const std::string& getPrefix() const { return m_prefix; }
    // The packer of the set loaded last (also a failed one); null before the first load.
    const PARI::CParamSetPacker* getPacker() const { return m_packer.get(); }

protected:
    // Subscribes to the name parameter only.
    CCVToolLoader(std::uint16_t nameParameterId, std::string prefix, std::string errorText);

private:
    void load(const std::string& toolName);

    std::uint16_t m_nameParameterId;
    std::string m_prefix;
    std::string m_errorText;
    std::unique_ptr<PARI::CParamSetPacker> m_packer;
};

} // namespace CCV
