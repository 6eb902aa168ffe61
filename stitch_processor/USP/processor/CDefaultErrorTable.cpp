/*
 * Turns numeric error and warning codes into texts by means of two maps, which the constructor
 * fills from constant arrays. Errors and warnings are separate number ranges, so a caller has to
 * know which kind of code it holds before choosing the getter. Both getters return references to
 * strings that outlive the call, either in a map or in a function-local static.
 */
#include "stitch_processor/USP/processor/CDefaultErrorTable.h"

namespace USP {

namespace {

// One row of the arrays below. The text is a literal here and becomes a std::string only when it
// is put into a map.
struct CodeText {
    std::int32_t code;
    const char* text;
};

// Code 12 has no text.
constexpr CodeText kErrorTexts[] = {
    {1, "This file cannot be loaded"},
    {2, "This file cannot be saved"},
    {3, "This file cannot be edited"},
    {4, "Invalid edit-state"},
    {5, "Invalid arguments supplied in edit-command"},
    {6, "The edit command failed"},
    {7, "This file cannot be processed"},
    {8, "The geometrical reference information in this file is not valid"},
    {9, "A segment needs at least 2 actions"},
    {10, "A pattern needs at least 1 segment"},
    {11, "Invalid combination child count"},
    {13, "Invalid design-scale-restriction in x-direction"},
    {14, "Invalid design-scale-restriction in y-direction"},
    {15, "Invalid actuator-scale-restriction in x-direction"},
    {16, "Invalid actuator-scale-restriction in y-direction"},
    {17, "Invalid machine-range in x-direction"},
    {18, "Invalid machine-range in y-direction"},
    {19, "Invalid constellation-range (from presser-foot, needle and stitchplate) in x-direction"},
    {20, "Fatal scale restriction in x-direction"},
    {21, "Fatal scale restriction in y-direction"},
    {22, "Cannot have more than one pattern in single mode"},
    {23, "Invalid snapshot request"},
    {24, "Invalid request, because the processor is not set up"},
    {25, "Invalid request, because the processor is not initialized (no valid combination!?)"},
    {26, "Invalid request, because the combination is not processed."},
    {27, "Invalid rewind request"},
    {28, "Not all properties needed for LMS are found."},
    {29, "The sewing mode is inconsistent."},
    {30, "Invalid sewing mode for snapshot"},
    {31, "The geometry of all segments in a buttonhole must be defined using references at least in x-direction"},
    {32, "The owner of a referenced property cannot be found"},
    {33, "The control link of a referenced property cannot be found"},
    {34, "Invalid request, because the element is not processed."},
    {35, "Segments with satin-elongation need an even number of actions"},
    {36, "Memory is low for CVariant"},
    {37, "Memory is empty for CVariant"},
    {38, "Memory is low for CParameter"},
    {39, "Memory is empty for CParameter"},
    {40, "Memory is low for CCommand"},
    {41, "Memory is empty for CCommand"},
    {42, "Memory is low for CAction"},
    {43, "Memory is empty for CAction"},
    {44, "Memory is low for CSegment"},
    {45, "Memory is empty for CSegment"},
    {46, "Memory is low for CPattern"},
    {47, "Memory is empty for CPattern"},
    {48, "Memory is low for CCombination"},
    {49, "Memory is empty for CCombination"},
    {50, "Operation failed due to lack of memory"},
    {51, "Geometry of a segment and its functionality in X-direction are inconsistent. Cannot determine scaling "
         "behaviour."},
    {52, "Geometry of a segment and its functionality in Y-direction are inconsistent. Cannot determine scaling "
         "behaviour."},
    {53, "Geometry of a pattern and its functionality in X-direction are inconsistent. Cannot determine scaling "
         "behaviour."},
    {54, "Geometry of a pattern and its functionality in Y-direction are inconsistent. Cannot determine scaling "
         "behaviour."},
    {55, "The combination supplied cannot be used for securing stitches."},
    {56, "The combination contains at least one misplaced subdivider."},
    {57, "Owner with reference dependency to this element found"},
};

// Numbering starts again at 1: code 2 is an added default property here, but a file that cannot be
// saved among the errors.
constexpr CodeText kWarningTexts[] = {
    {1, "This file cannot be reset completely"},
    {2, "A missing default property was added"},
    {3, "Cannot determine machine-range"},
    {4, "Cannot determine constellation-range (from presser-foot, needle and stitchplate)"},
    {5, "Cannot determine sewable range"},
    {6, "Rewind cannot be done completely"},
    {7, "Cannot necessarily fade in time under all circumstances"},
    {8, "An invalid property is ignored"},
    {9, "A command update is only possible, if the processor is positioned on an action."},
    {10, "Coordinates in X-direction are ignored for securing stitches."},
};

// The static is made on the first call and lives until the program ends, so getErrorString can
// return it by reference; an ordinary local string would leave the reference dangling.
const std::string& unknownError()
{
    static const std::string text("unknown error");
    return text;
}

// Kept apart from the error fallback, so that the text still tells which kind of code was looked
// up.
const std::string& unknownWarning()
{
    static const std::string text("unknown warning");
    return text;
}

} // namespace

// The built-in texts go in before addError or addWarning can be called from outside, so they take
// precedence over texts added later for the same codes.
CDefaultErrorTable::CDefaultErrorTable()
{
    setUpTexts();
}

const std::string& CDefaultErrorTable::getErrorString(std::int32_t code) const
{
    // Uses find because operator[] would insert an empty text for an unknown code and cannot be
    // called on a const map. Code 9 gives "A segment needs at least 2 actions"; code 12 has no row
    // and gives "unknown error" unless a text was added for it.
    const auto found = m_errors.find(code);
    return found == m_errors.end() ? unknownError() : found->second;
}

const std::string& CDefaultErrorTable::getWarningString(std::int32_t code) const
{
    // With the built-in rows alone, code 10 is the last one found and code 11 gives "unknown
    // warning".
    const auto found = m_warnings.find(code);
    return found == m_warnings.end() ? unknownWarning() : found->second;
}

void CDefaultErrorTable::addError(std::int32_t code, const char* text)
{
    // emplace leaves an existing entry as it is: a new text for code 1 has no effect, while one
    // for code 12 is stored. The characters are copied into the map, so the caller's buffer need
    // not live on, but the pointer must not be null.
    m_errors.emplace(code, text);
}

void CDefaultErrorTable::addWarning(std::int32_t code, const char* text)
{
    // The first text for a code wins here as well, so references handed out earlier by
    // getWarningString keep their content.
    m_warnings.emplace(code, text);
}

void CDefaultErrorTable::setUpTexts()
{
    // The two calls fill different maps, so their order does not matter.
    setUpErrors();
    setUpWarnings();
}

void CDefaultErrorTable::setUpErrors()
{
    // The loop takes its bounds from the array, so a new row needs no count changed. If two rows
    // had the same code, the earlier one would be kept.
    for (const CodeText& row : kErrorTexts) {
        addError(row.code, row.text);
    }
}

void CDefaultErrorTable::setUpWarnings()
{
    for (const CodeText& row : kWarningTexts) {
        addWarning(row.code, row.text);
    }
}

} // namespace USP
