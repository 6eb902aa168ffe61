#pragma once
// Handles the patterns of the edited combination that address a segment through their
// SEW_PATTERN_SIBLING_INDEX: each such pattern is unmirrored while the addressed segment is
// inserted, and mirrored back. Where the segment comes from and where it goes are not settled, so
// the insertion changes nothing and reports false (see NOTE 1 in the .cpp).
// Thread: the sewing controller's; built by the stitch manager for one execute.
#include "stitch_processor/USP/editing/CSwcEditor.h"

#include <cstdint>

namespace USP {

class CSwcEditorModifyPatternSibling : public CSwcEditor {
public:
    CSwcEditorModifyPatternSibling(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    ~CSwcEditorModifyPatternSibling() override;

    // True when no pattern addresses a segment; false without element-tree editor or processor.
    bool execute() override;
    // Changes nothing; false.
    bool insertSiblingSegment(std::int32_t pattern, std::int32_t segmentIndex);
};

} // namespace USP
