#pragma once
// The settings that the stitch-data recalculation receives with a design. value is handed on only
// while valueEnabled is set; applied marks stitches that already are the recalculated ones. A
// plain value.

namespace UEPI {

struct CRecalculationSettings {
    float value = 8.0F;
    bool valueEnabled = false;
    float factor = 1.0F;
    bool applied = false;

    bool needsRecalculation() const { return !applied && (valueEnabled || factor != 1.0F); }
    // The value that travels with a recalculation request: 0 while it is not enabled.
    float effectiveValue() const { return valueEnabled ? value : 0.0F; }
};

} // namespace UEPI
