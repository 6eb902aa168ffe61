#pragma once
// The drawing of a combination of designs as an SVG document: each stop layer's stitches as
// polylines in its thread colour, trim points as small circles and an outline (the hoop's) as a
// light polygon behind them. One drawing unit is one design unit (0.1 mm); the design's origin is
// the drawing's lower left corner. Thread: the designs' (the embroidery UI's).
#include "machine/UEPI/CIteratorAccess.h"
#include "machine/UEPI/IStitchIterator.h"

namespace UEPI {
class CDesignRect;
}

namespace FSAI {
class IWriter;
}

namespace UEPExp {

class CDesign;

// Draws first and the designs chained after it (through CDesign::next; null draws none), with the
// outline's points as a light polygon, as one SVG document. extent is the combination's extent
// with every coordinate; the view box grows to the right and upwards to take in the outline. A
// null writer or one not in order gets nothing; write errors are not reported. The outline's
// iterator is walked from its start and released at the end.
void writeDesignSvg(CDesign* first, const UEPI::CDesignRect& extent, FSAI::IWriter* writer,
                    UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline);

} // namespace UEPExp
