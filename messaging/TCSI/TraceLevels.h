#pragma once
// Trace levels and categories. A record has one level (1 to 4) and one category (a single bit);
// an observable writes a record when its current level is at least the record's level.
#include <cstdint>

namespace TCSI {

enum TraceLevel : std::int32_t {
    kTraceOff = 0,
    kTraceFatalError = 1,
    kTraceError = 2,
    kTraceWarning = 3,
    kTraceInfo = 4,
};

enum TraceCategory : std::int32_t {
    kCategoryDefault = 1,
    kCategoryIn = 2,
    kCategoryOut = 4,
    kCategoryProcessing = 8,
    kCategoryMaster = 16,
    kCategorySlave = 32,
    kCategoryManual = 64,
    kCategoryHardware = 128,
};

// "Off", "FatalError", "Error", "Warning" or "Info"; any value but 1 to 4 is "Off".
const char* getTraceLevelName(std::int32_t level);
// The category's name; any other value, combinations of bits included, is "Undefined".
const char* getTraceCategoryName(std::int32_t category);

// The id of an observable: the lookup2 hash of its name with the initial value 1.
std::uint32_t computeObservableId(const char* name);

} // namespace TCSI
