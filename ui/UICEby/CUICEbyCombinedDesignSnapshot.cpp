// The snapshot of the combination under edit: "ebysnapshot.dat" holds the version, the design
// parameters and the designs in the design services' own form; "ebysnapshot.xml" the version, the
// selected hoop and the first needle point of the first design that is not the basting stitches.
// Restoring moves the restored combination so that its first needle point lies on that point
// again (see NOTE 1). Both files are outside input (they lie under the machine root): a missing,
// short or foreign file ends the restore where it is found wanting.
#include "ui/UICEby/CUICEbyCombinedDesign.h"

#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "parameters/PARI/CReadParamSet.h"
#include "persistence/SDDI/WholeFiles.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/UICEbyTrace.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace UICEby {

namespace {

// The first needle point of the design, truncated toward zero; false when it has none.
bool snapshotFirstNeedlePoint(UEPI::IDesign* design, std::int32_t& x, std::int32_t& y)
{
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    design->getStitchIterator(stitches);
    if (stitches.get() == nullptr) {
        return false;
    }
    while (UEPI::IStitchCoord* stitch = stitches.get()->next()) {
        if (!stitch->isStitch()) {
            continue;
        }
        float fx = 0.0f;
        float fy = 0.0f;
        stitch->getPosition(fx, fy);
        // A position no int32 holds counts as none.
        if (!(std::fabs(fx) < 2147483520.0f && std::fabs(fy) < 2147483520.0f)) {
            return false;
        }
        x = static_cast<std::int32_t>(fx);
        y = static_cast<std::int32_t>(fy);
        return true;
    }
    return false;
}

bool snapshotIsBasting(UEPI::IDesign* design)
{
    const char* name = design->getName();
    return name != nullptr && std::strcmp(name, CUICEbyCombinedDesign::kBastingStitchesName) == 0;
}

} // namespace

void CUICEbyCombinedDesign::saveSnapshot()
{
    // Whole or not at all, as the position beside it: a cut snapshot is not restored.
    SDDI::writeFileWhole(kSnapshotDesignsFile, SERI::kFormatBinary, [this](SERI::CTextFileOutput& output) {
        SERI::ISerContext& context = output.getContext();
        std::int32_t version = kSnapshotVersion;
        SERI::addSimple(context, "Version", version);
        PARI::CReadParamSet parameters;
        const PARI::ParameterPtr listed = getParameters();
        if (!listed.isNull()) {
            parameters.addParameter(listed);
        }
        SERI::CComplexAttribute set("DesignParameters", &parameters);
        context.addComplex(set);
        if (m_combined != nullptr) {
            m_combined->writeTo(&output);
        }
    });
    saveSnapshotPosition();
}

void CUICEbyCombinedDesign::saveSnapshotPosition()
{
    std::int32_t version = kSnapshotVersion;
    std::int32_t hoop = m_hoop != nullptr ? static_cast<std::int32_t>(m_hoop->getValue()) : -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (m_combined != nullptr) {
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            if (!snapshotIsBasting(design)) {
                if (!snapshotFirstNeedlePoint(design, x, y)) {
                    x = 0;
                    y = 0;
                }
                break;
            }
        }
    }
    SDDI::writeFileWhole(kSnapshotPositionFile, SERI::kFormatXmlenv, [&](SERI::CTextFileOutput& output) {
        SERI::ISerContext& context = output.getContext();
        SERI::addSimple(context, "Version", version);
        SERI::addSimple(context, "Hoop", hoop);
        SERI::addSimple(context, "X", x);
        SERI::addSimple(context, "Y", y);
    });
}

std::int32_t CUICEbyCombinedDesign::restoreSnapshot()
{
    bool restored = false;
    {
        SERI::CTextFileInput input(kSnapshotDesignsFile, SERI::kFormatBinary);
        if (input.getStatus() == SERI::kStreamGood) {
            SERI::ISerContext& context = input.getContext();
            std::int32_t version = 0;
            SERI::addSimple(context, "Version", version);
            if (input.getStatus() != SERI::kStreamGood || version != kSnapshotVersion) {
                g_trace.line(TCSI::kTraceWarning,
                             std::string(kSnapshotDesignsFile) + " has no version 2: nothing restored");
                return -1;
            }
            PARI::CReadParamSet parameters;
            SERI::CComplexAttribute set("DesignParameters", &parameters);
            context.addComplex(set);
            if (input.getStatus() == SERI::kStreamGood && m_combined != nullptr) {
                removeAllDesigns();
                restored = m_combined->loadAndAddDesign(&input, &parameters, 0) != nullptr;
            } else {
                g_trace.line(TCSI::kTraceWarning, std::string(kSnapshotDesignsFile) + " ends within its parameters");
            }
        }
    }

    SERI::CTextFileInput input(kSnapshotPositionFile, SERI::kFormatXmlenv);
    SERI::ISerContext& context = input.getContext();
    std::int32_t version = 0;
    std::int32_t hoop = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (input.getStatus() == SERI::kStreamGood) {
        SERI::addSimple(context, "Version", version);
    }
    if (input.getStatus() != SERI::kStreamGood || version != kSnapshotVersion) {
        return -1;
    }
    SERI::addSimple(context, "Hoop", hoop);
    SERI::addSimple(context, "X", x);
    SERI::addSimple(context, "Y", y);
    if (input.getStatus() != SERI::kStreamGood) {
        g_trace.line(TCSI::kTraceWarning,
                     std::string(kSnapshotPositionFile) + " ends early: the position is not restored");
        return -1;
    }
    // Only a hoop the model offers is selected: a number from a foreign file would leave the
    // model on an index that names no hoop.
    if (m_hoop != nullptr && hoop >= static_cast<std::int32_t>(m_hoop->getMinimum()) &&
        hoop <= static_cast<std::int32_t>(m_hoop->getMaximum())) {
        m_hoop->selectHoop(hoop, true);
    }

    if (restored) {
        setStopLayerMode(false);
        selectDesign(-1);
        refreshModels(true);
        ensureDesignEntry(m_combined);
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            ensureDesignEntry(design);
        }
        std::int32_t fx = 0;
        std::int32_t fy = 0;
        if (!snapshotFirstNeedlePoint(m_combined, fx, fy)) {
            fx = 0;
            fy = 0;
        }
        // Points from outside input: their differences are taken in 64 bits.
        const std::int64_t dx = static_cast<std::int64_t>(x) - fx;
        const std::int64_t dy = static_cast<std::int64_t>(y) - fy;
        if (dx != 0 || dy != 0) {
            UEPI::CTransformation move;
            move.translate(static_cast<double>(dx), static_cast<double>(dy));
            m_combined->transform(move);
        }
        for (CDesignEntry* entry : m_designEntries) {
            entry->refreshPosition();
        }
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
            design->getStopLayerIterator(layers);
            UEPI::IStopLayer* first = layers.get() != nullptr ? layers.get()->next() : nullptr;
            if (first != nullptr && isStoneLayerType(getStopLayerType(first))) {
                design->normalizeFirstStitch();
            }
        }
        notifyDesignChanged(true, kReasonChanged);
    }
    return hoop;
}

} // namespace UICEby

// NOTE 1: the controller saves the snapshot before it adds the basting stitches, so the restored
// combination holds none and its own first needle point is the one the position file recorded
// from the first design not named "$basting_stitches".
