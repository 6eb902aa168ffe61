/*
 * Holds the catalogue as one constant table and declares the two functions that turn its rows into
 * plain text. A row carries no finished lines, just names, a heading, a level and a form, and the
 * form decides which activation, control-link and output lines come out. buildFeatureTexts walks
 * the table once from top to bottom, hands each row to buildFeatureBlock and joins the results of
 * neighbouring rows that name the same property. The table is read-only and the functions keep
 * nothing between calls, so no call has to precede another.
 */
#pragma once
// Package-internal: the feature catalogue, the built-in texts of the property description table.
// A text is registered for one property and made of feature blocks, each from one row below; the
// rows of one property stand together, in the order of its text. Nothing outside USP includes
// this header.
#include <string>
#include <utility>
#include <vector>

namespace USP::catalogue {

// The level a block is about. Its name ends the heading, as in "(on level Pattern)", and it also
// ends the activation and link lines, except in the two strategy forms, which name Combination
// there. featureLevelName finds the name by a switch without a default, so an enumerator added
// here needs a case there; without one the name is empty and the heading ends in "(on level )".
// The enumerators are neither compared by size nor used as numbers when a text is built, so their
// order here does not affect the texts.
enum class Level { eCombination, ePattern, eSegment, eAction };

// The shape of a block; P is the property the text is registered for, L the block's level, O the
// row's other property.
enum class Form {
    // Activation P required on L; control link P on L; no state output.
    eStandard,
    // As standard, with the state output O on L.
    eRemainderOutput,
    // Activation and control links O and SEW_SEGMENT_CHANGE, both required, on L.
    ePairedActivation,
    // Activation P required; control link O on L; state output P on L.
    eLinkedGeometry,
    // Activation P optional; no control link; state output P on L.
    eOptionalOutput,
    // As standard with the activation optional.
    eOptionalActivation,
    // Activation P required; no control link; state output P on L.
    eRequiredOutput,
    // The three properties O + RECOMMENDATION, ALTERNATIVES, ACCESSORIES, optional, on L; no
    // control link; the same three as state outputs.
    eInformationGroup,
    // The activation SEW_THREAD_TENSION_STRATEGY optional on level Combination whatever L is;
    // no control-links section; state outputs "(none)".
    eStrategy,
    // The same activation line followed directly by "(none)"; no further section.
    eStrategyCut,
};

// One row of the table and the whole input of buildFeatureBlock. It is an aggregate filled by
// position: a field moved or inserted between the others changes what the existing rows mean, and
// an exchange of the first two would still compile because both are strings. The pointers own
// nothing. Those of the table lead to string literals, which live as long as the program; a row
// made elsewhere has to keep its strings alive during the call, after which the result holds its
// own copies.
struct FeatureBlock {
    // Decides which text the block joins: buildFeatureTexts starts a new text when this name
    // differs from that of the row before. It must not be null, as a std::string is made from it.
    // The name need not appear in the block, because ePairedActivation and eInformationGroup build
    // their lines from the other property instead. The MSR-0310 rows of SEW_SEGMENT_CHANGE and
    // SEW_LMS_CURRENT_LENGTH therefore give the same block, once in the text of each property.
    const char* property;
    // Key and title: the heading without its level.
    const char* heading;
    // Nothing checks the level against the wording of the heading, so a change to one calls for a
    // look at the other: "for a pattern" goes with ePattern. The strategy forms use it for the
    // heading alone; the OFI-0530 strategy row has eSegment, so its heading ends in "(on level
    // Segment)" while its activation line says "on level Combination". A property that exists on
    // several levels has a row for each, as SEW_MAX_SPEED does with four rows and so four blocks.
    Level level;
    // Read in two places: linesOf picks the names for each section by it, and buildFeatureBlock
    // uses it to leave sections out for the strategy forms. In the other forms a section without
    // lines is still printed, with "(none)". The SEW_SCALE_X_RESTRICTION row for a pattern has
    // eOptionalOutput and gives "SEW_SCALE_X_RESTRICTION (optional) on level Pattern" as
    // activation, "(none)" as control link and "SEW_SCALE_X_RESTRICTION on level Pattern" as state
    // output. A new form needs its case in linesOf, or all three sections read "(none)".
    Form form;
    // Used by eRemainderOutput, ePairedActivation, eLinkedGeometry and eInformationGroup; the
    // remaining forms ignore it and their rows hold null. A row of those four forms with null here
    // would still build, but with nameless lines such as " on level Pattern". For
    // eInformationGroup it is a prefix and has to bring its final underscore: "KVD_NEEDLE_" and
    // "RECOMMENDATION" are joined as they are to KVD_NEEDLE_RECOMMENDATION. For eLinkedGeometry it
    // is the control link: SEW_PATTERN_SCALE_X is activated and put out, while SEW_SCALE_X stands
    // between them under the control links.
    const char* other;
};

// Nothing sorts the rows, so their order is the order of the output: the text of SEW_BREAK_AT_END
// begins with FAB-0230 and goes on with FAB-0200, FAB-0210 and FAB-0220. A row set apart from the
// others of its property would open a second text under the same name instead of extending the
// first. The codes in the headings are no unique keys; OFI-0510 stands at SEW_THREAD_TENSION and
// at SEW_THREAD_TENSION_STRATEGY. A feature shared by several properties is repeated for each, as
// INF-0210 is for the three KVD_NEEDLE names, so that each text is complete by itself.
inline constexpr FeatureBlock kFeatureBlocks[] = {
    {"SEW_BREAK_AT_END", "FAB-0230: automatic fade and break for an action", Level::eAction, Form::eStandard, nullptr},
    {"SEW_BREAK_AT_END", "FAB-0200: automatic fade and break for the combination", Level::eCombination, Form::eStandard,
     nullptr},
    {"SEW_BREAK_AT_END", "FAB-0210: automatic fade and break for a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_BREAK_AT_END", "FAB-0220: automatic fade and break for a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_COMBINATION_REPEAT_COUNT", "RPT-0100: counted repetition of the combination", Level::eCombination,
     Form::eRemainderOutput, "SEW_COMBINATION_REPEAT_REMAINDER"},
    {"SEW_PATTERN_REPEAT_COUNT", "RPT-0110: counted repetition of a pattern", Level::ePattern, Form::eRemainderOutput,
     "SEW_PATTERN_REPEAT_REMAINDER"},
    {"SEW_SEGMENT_REPEAT_COUNT", "RPT-0120: counted repetition of a segment", Level::eSegment, Form::eRemainderOutput,
     "SEW_SEGMENT_REPEAT_REMAINDER"},
    {"SEW_SEGMENT_CHANGE", "RPT-0200: endless repetition of a segment until user triggers", Level::eSegment,
     Form::eStandard, nullptr},
    {"SEW_SEGMENT_CHANGE", "MSR-0310: prepare a segment for user-defined length measurement with LMS", Level::eSegment,
     Form::ePairedActivation, "SEW_LMS_CURRENT_LENGTH"},
    {"SEW_SEGMENT_CHANGE", "MSR-0360: prepare a segment for user-defined length measurement with stitch-counting",
     Level::eSegment, Form::ePairedActivation, "SEW_STITCH_COUNTER_AMOUNT"},
    {"SEW_COMBINATION_MIRROR_HORIZONTAL", "OFG-0100: mirror horizontal of the combination", Level::eCombination,
     Form::eStandard, nullptr},
    {"SEW_PATTERN_MIRROR_HORIZONTAL", "OFG-0110: mirror horizontal of a pattern", Level::ePattern, Form::eStandard,
     nullptr},
    {"SEW_SEGMENT_MIRROR_HORIZONTAL", "OFG-0120: mirror horizontal of a segment", Level::eSegment, Form::eStandard,
     nullptr},
    {"SEW_PATTERN_OFFSET_X", "OFG-0210: x-offset for a pattern", Level::ePattern, Form::eLinkedGeometry,
     "SEW_OFFSET_X"},
    {"SEW_PATTERN_SCALE_X", "OFG-0220: x-scale for a pattern", Level::ePattern, Form::eLinkedGeometry, "SEW_SCALE_X"},
    {"SEW_PATTERN_SCALE_Y", "OFG-0230: y-scale for a pattern", Level::ePattern, Form::eLinkedGeometry, "SEW_SCALE_Y"},
    {"SEW_SEGMENT_OFFSET_X", "OFG-0310: x-offset for a segment", Level::eSegment, Form::eLinkedGeometry,
     "SEW_OFFSET_X"},
    {"SEW_SEGMENT_SCALE_X", "OFG-0320: x-scale for a segment", Level::eSegment, Form::eLinkedGeometry, "SEW_SCALE_X"},
    {"SEW_SEGMENT_SCALE_Y", "OFG-0330: y-scale for a segment", Level::eSegment, Form::eLinkedGeometry, "SEW_SCALE_Y"},
    {"SEW_SCALE_X_RESTRICTION", "OFG-0700: restrict scaling in X-direction for a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_SCALE_X_RESTRICTION", "OFG-0710: restrict scaling in X-direction for a segment", Level::eSegment,
     Form::eOptionalOutput, nullptr},
    {"SEW_SCALE_Y_RESTRICTION", "OFG-0750: restrict scaling in Y-direction for a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_SCALE_Y_RESTRICTION", "OFG-0760: restrict scaling in Y-direction for a segment", Level::eSegment,
     Form::eOptionalOutput, nullptr},
    {"SEW_SKIP_STITCHES_COUNT", "OFG-0800: insert skip-stitches for a segment - _tackora_", Level::eSegment,
     Form::eOptionalActivation, nullptr},
    {"SEW_ELONGATION_FACTOR", "OFS-0100: elongate the combination", Level::eCombination, Form::eStandard, nullptr},
    {"SEW_ELONGATION_FACTOR", "OFS-0110: elongate a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_ELONGATION_FACTOR", "OFS-0120: elongate a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_ELONGATION_STYLE", "OFS-0200: set the elongation-style of the combination", Level::eCombination,
     Form::eRequiredOutput, nullptr},
    {"SEW_ELONGATION_STYLE", "OFS-0210: set the elongation-style of a pattern", Level::ePattern, Form::eRequiredOutput,
     nullptr},
    {"SEW_ELONGATION_STYLE", "OFS-0220: set the elongation-style of a segment", Level::eSegment, Form::eRequiredOutput,
     nullptr},
    {"SEW_COMBINATION_MIRROR_VERTICAL", "OFS-0300: mirror vertical of the combination", Level::eCombination,
     Form::eStandard, nullptr},
    {"SEW_PATTERN_MIRROR_VERTICAL", "OFS-0310: mirror vertical of a pattern", Level::ePattern, Form::eStandard,
     nullptr},
    {"SEW_SEGMENT_MIRROR_VERTICAL", "OFS-0320: mirror vertical of a segment", Level::eSegment, Form::eStandard,
     nullptr},
    {"SEW_INSERT_SECURING_STITCHES", "OFS-0410: insert securing stitches at the end of a pattern", Level::ePattern,
     Form::eStandard, nullptr},
    {"ZRL_INSERT_SECURING_STITCHES", "OFS-0410: insert ZRL securing stitches immediately on active Stitch",
     Level::ePattern, Form::eStandard, nullptr},
    {"SEW_FINALIZE_PATTERN", "OFS-0500: concatenation stitches between patterns", Level::ePattern,
     Form::eRequiredOutput, nullptr},
    {"SEW_MAX_SPEED", "OFI-0110: limitation of speed for the combination", Level::eCombination, Form::eStandard,
     nullptr},
    {"SEW_MAX_SPEED", "OFI-0120: limitation of speed for a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_MAX_SPEED", "OFI-0130: limitation of speed for a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_MAX_SPEED", "OFI-0140: limitation of speed for an action", Level::eAction, Form::eStandard, nullptr},
    {"SEW_BALANCE_X", "OFI-0210: balance in x-direction for the combination", Level::eCombination, Form::eStandard,
     nullptr},
    {"SEW_BALANCE_X", "OFI-0220: balance in x-direction for a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_BALANCE_X", "OFI-0230: balance in x-direction for a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_BALANCE_X", "OFI-0240: balance in x-direction for an action", Level::eAction, Form::eStandard, nullptr},
    {"SEW_BALANCE_Y", "OFI-0310: balance in y-direction for the combination", Level::eCombination, Form::eStandard,
     nullptr},
    {"SEW_BALANCE_Y", "OFI-0320: balance in y-direction for a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_BALANCE_Y", "OFI-0330: balance in y-direction for a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_BALANCE_Y", "OFI-0340: balance in y-direction for an action", Level::eAction, Form::eStandard, nullptr},
    {"SEW_THREAD_TENSION", "OFI-0510: set thread-tension for the combination", Level::eCombination, Form::eStandard,
     nullptr},
    {"SEW_THREAD_TENSION", "OFI-0520: set thread-tension for a pattern", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_THREAD_TENSION", "OFI-0530: set thread-tension for a segment", Level::eSegment, Form::eStandard, nullptr},
    {"SEW_THREAD_TENSION", "OFI-0540: set thread-tension for an action", Level::eAction, Form::eStandard, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", "OFI-0510: set thread-tension strategy for the combination", Level::eCombination,
     Form::eStrategy, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", "OFI-0520: set thread-tension strategy for a pattern", Level::ePattern,
     Form::eStrategy, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", "OFI-0530: set thread-tension strategy for a segment", Level::eSegment,
     Form::eStrategyCut, nullptr},
    {"SEW_THREAD_TENSION_STRATEGY", "OFI-0540: set thread-tension for an action", Level::eAction, Form::eStrategyCut,
     nullptr},
    {"SEW_LENGTH_CONTROL_MODE", "MSR-0100: prepare a combination for buttonhole mode", Level::eCombination,
     Form::eStandard, nullptr},
    {"SEW_LMS_IS_ACTIVE", "MSR-0200: prepare a pattern for length measurement with LMS", Level::ePattern,
     Form::eStandard, nullptr},
    {"SEW_STITCH_COUNTER_IS_ACTIVE", "MSR-0210: prepare a pattern for length measurement with stitch-counting",
     Level::ePattern, Form::eStandard, nullptr},
    {"SEW_MANUAL_IS_ACTIVE", "MSR-0220: prepare a pattern for manual mode", Level::ePattern, Form::eStandard, nullptr},
    {"SEW_LMS_CURRENT_LENGTH", "MSR-0300: prepare a segment for length measurement with LMS", Level::eSegment,
     Form::eStandard, nullptr},
    {"SEW_LMS_CURRENT_LENGTH", "MSR-0310: prepare a segment for user-defined length measurement with LMS",
     Level::eSegment, Form::ePairedActivation, "SEW_LMS_CURRENT_LENGTH"},
    {"SEW_STITCH_COUNTER_AMOUNT", "MSR-0350: prepare a segment for length measurement with stitch-counting",
     Level::eSegment, Form::eStandard, nullptr},
    {"SEW_STITCH_COUNTER_AMOUNT",
     "MSR-0360: prepare a segment for user-defined length measurement with stitch-counting", Level::eSegment,
     Form::ePairedActivation, "SEW_STITCH_COUNTER_AMOUNT"},
    {"SEW_PATTERN_CUTTING_SPACE_LENGTH", "MSR-0400: enable user-defined length-control for a pattern in LMS mode",
     Level::ePattern, Form::eStandard, nullptr},
    {"SEW_ACTION_ALLOW_ADJUST_Y", "MSR-0500: enable fill-y for an action in LMS mode", Level::eAction, Form::eStandard,
     nullptr},
    {"SEW_DYNAMIC_FEED_RANGE", "MSR-0510: enable dynamic scale y for a segment in LMS mode", Level::eSegment,
     Form::eStandard, nullptr},
    {"KVD_PRESSER_FOOT_RECOMMENDATION", "INF-0200: assign presser foot information", Level::eCombination,
     Form::eInformationGroup, "KVD_PRESSER_FOOT_"},
    {"KVD_PRESSER_FOOT_ALTERNATIVES", "INF-0200: assign presser foot information", Level::eCombination,
     Form::eInformationGroup, "KVD_PRESSER_FOOT_"},
    {"KVD_PRESSER_FOOT_ACCESSORIES", "INF-0200: assign presser foot information", Level::eCombination,
     Form::eInformationGroup, "KVD_PRESSER_FOOT_"},
    {"KVD_NEEDLE_RECOMMENDATION", "INF-0210: assign needle information", Level::eCombination, Form::eInformationGroup,
     "KVD_NEEDLE_"},
    {"KVD_NEEDLE_ALTERNATIVES", "INF-0210: assign needle information", Level::eCombination, Form::eInformationGroup,
     "KVD_NEEDLE_"},
    {"KVD_NEEDLE_ACCESSORIES", "INF-0210: assign needle information", Level::eCombination, Form::eInformationGroup,
     "KVD_NEEDLE_"},
    {"KVD_STITCH_PLATE_RECOMMENDATION", "INF-0220: assign stitch plate information", Level::eCombination,
     Form::eInformationGroup, "KVD_STITCH_PLATE_"},
    {"KVD_STITCH_PLATE_ALTERNATIVES", "INF-0220: assign stitch plate information", Level::eCombination,
     Form::eInformationGroup, "KVD_STITCH_PLATE_"},
    {"KVD_STITCH_PLATE_ACCESSORIES", "INF-0220: assign stitch plate information", Level::eCombination,
     Form::eInformationGroup, "KVD_STITCH_PLATE_"},
    {"SEW_DESIGN_VERSION", "INF-0300: assign design version to a combination", Level::eCombination,
     Form::eOptionalOutput, nullptr},
    {"SEW_DESIGN_VERSION", "INF-0310: assign design version to a pattern", Level::ePattern, Form::eOptionalOutput,
     nullptr},
    {"SEW_DESIGN_AUTHOR", "INF-0350: assign author information to a combination", Level::eCombination,
     Form::eOptionalOutput, nullptr},
    {"SEW_DESIGN_AUTHOR", "INF-0360: assign author information to a pattern", Level::ePattern, Form::eOptionalOutput,
     nullptr},
    {"SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE", "INF-0400: enable use of a pattern inside a combination",
     Level::ePattern, Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_IS_ALPHABET_TYPE", "INF-0410: assign _alphabet type_ information to a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE",
     "INF-0420: tell, whether a pattern is of type _alphabet_ and already has a shifted baseline", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_ASCII_VALUE", "INF-0430: assign the _ascii-value_ to a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_FAMILY", "INF-0440: assign _pattern family_ information to a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_FAMILY_INDEX", "INF-0450: assign _pattern family index_ information to a pattern", Level::ePattern,
     Form::eOptionalOutput, nullptr},
    {"SEW_PATTERN_SHOW_PENETRATION_POINT", "INF-0460: to show / hide the penetration points in the SAA",
     Level::ePattern, Form::eOptionalOutput, nullptr},
    {"SEW_SNAPSHOT_SEGMENT_LENGTH", "??todo??: to define the pattern length for the SAA in manual mode",
     Level::ePattern, Form::eOptionalActivation, nullptr},
};

// The texts in the order of their first block: (property name, text).
std::vector<std::pair<std::string, std::string>> buildFeatureTexts();
// One block as it stands in its text.
std::string buildFeatureBlock(const FeatureBlock& block);

} // namespace USP::catalogue
