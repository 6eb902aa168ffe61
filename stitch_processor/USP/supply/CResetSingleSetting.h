#pragma once
// The update that removes one parameter from every stored user-settings stream
// ("PropertyStream"): the persistence reads each stored stream into the operator's own stream,
// calls updateInstance and stores the stream back under its object id. Counted; the last release
// deletes it. Thread: the storage handler's, while the stitch manager waits for the answer.
#include "persistence/PLAI/IInstanceUpdateOperator.h"
#include "stitch_processor/USP/supply/CPropertyStream.h"

#include <cstdint>

namespace USP {

class CResetSingleSetting : public PLAI::IInstanceUpdateOperator {
public:
    explicit CResetSingleSetting(std::uint16_t parameterId) : m_parameterId(parameterId) {}

    // Both the stream into which a stored instance is read and the one stored afterwards.
    SERI::IComplexType* getInstanceToLoad() override { return &m_stream; }
    SERI::IComplexType* getInstanceToStore() override { return &m_stream; }
    // Removes the parameter from the stream read; false when the stream could not be rewritten.
    bool updateInstance() override { return m_stream.resetSetting(m_parameterId); }

    std::uint16_t getParameterId() const { return m_parameterId; }

private:
    std::uint16_t m_parameterId;
    CPropertyStream m_stream;
};

} // namespace USP
