#pragma once
// The stitches of a design grouped into colour layers, in the compact form in which the embroidery
// UI hands a design to the embroidery module (by reference, in CMsgEBYStitchData). Filled by one
// thread, then only read; shared through MMU::CRcPtr, it counts its references under the
// operating-system services' lock and deletes itself at the last release, on any thread.
#include "machine/EBYI/CEBYLayerInfo.h"
#include "machine/EBYI/CEBYStitch.h"

#include <cstdint>
#include <vector>

namespace EBYI {

class CEBYStitches {
public:
    // Room for the expected number of stitch records (none for a count below 1).
    explicit CEBYStitches(std::int32_t expectedStitchCount);
    CEBYStitches() : CEBYStitches(kDefaultStitchCount) {}
    CEBYStitches(const CEBYStitches&) = delete;
    CEBYStitches& operator=(const CEBYStitches&) = delete;

    void addStitch(const CEBYStitch& stitch) { m_stitches.push_back(stitch); }
    void addLayerInfo(const CEBYLayerInfo& layer) { m_layers.push_back(layer); }
    std::int32_t getStitchCount() const { return static_cast<std::int32_t>(m_stitches.size()); }
    std::int32_t getLayerInfoCount() const { return static_cast<std::int32_t>(m_layers.size()); }

    // An index outside the records is a programming error: traced (stitches) and the assertion.
    const CEBYStitch& getStitch(std::int32_t index) const;
    const CEBYLayerInfo& getLayerInfo(std::int32_t index) const;

    // The layer number of a stitch: its layer byte below 255, else the first layer record from
    // position 255 on whose stitch range holds the index, else where that search ended (the
    // number of layer records, or 255 when there are no more than 255).
    std::int32_t getLayerOfStitch(std::int32_t index) const;

    void addRef();
    // Deletes the object when the count reaches 0.
    void release();

    static constexpr std::int32_t kDefaultStitchCount = 5000;

private:
    ~CEBYStitches() = default;

    std::vector<CEBYLayerInfo> m_layers;
    std::uint16_t m_refCount = 0;
    std::vector<CEBYStitch> m_stitches;
};

} // namespace EBYI
