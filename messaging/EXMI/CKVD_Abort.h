#pragma once
// Exception type 1, "KVD_Abort", always fatal: an abort from a position in a named source, for
// instance a bus client whose event queue is full.
#include "messaging/EXMI/IException.h"

#include <cstdint>
#include <string>

namespace EXMI {

class CKVD_Abort : public IException {
public:
    static constexpr std::int32_t kCode = 1;

    // The info text is "abort handler invoked".
    CKVD_Abort(std::uint32_t position, std::string sourceName);
    CKVD_Abort(std::uint32_t position, std::string sourceName, std::string info);

    void accept(IExceptionHandler* handler) override;

    std::uint32_t getPosition() const { return m_position; }
    const std::string& getSourceName() const { return m_sourceName; }

private:
    std::uint32_t m_position;
    std::string m_sourceName;
};

} // namespace EXMI
