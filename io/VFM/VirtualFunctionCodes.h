#pragma once
// The virtual functions that the machine's components register for, by their function code
// ("VirtualFunctionCode" of the key-code map's entries). Which console key, or which keys held
// together, trigger each one is the key-code map's business (the factory map is
// data/V/Config/Machine/VFM/KeyCodeMap1.xml); the code says what a function means to the
// components that react to it. Header only, no state: any thread.
#include <cstdint>

namespace VFM {

enum EVirtualFunction : std::uint16_t {
    eFunctionSegmentChange = 1,
    // Shared by reverse sewing, back stepping and reverse stepping: at most one of them is bound.
    eFunctionReverseSewingStart = 2,
    eFunctionReverseSewingStop = 3,
    // The needle position to the left or right, repeated while the key is held; the End
    // functions come with the key's release.
    eFunctionNeedleLeft = 6,
    eFunctionNeedleRight = 7,
    eFunctionNeedleLeftEnd = 8,
    eFunctionNeedleRightEnd = 9,
    eFunctionPatternTemporaryBreakAtEnd = 12,
    eFunctionFavourites = 14,
    // The pattern begin key: the stitch or combination from its start again.
    eFunctionPatternRewind = 16,
    eFunctionClear = 17,
    eFunctionSetup = 18,
    eFunctionTutorial = 19,
    eFunctionPersonalStitches = 20,
    eFunctionSewing = 21,
    eFunctionEmbroidery = 22,
    // The stitch-category keys, one function each from the first to the last.
    eFunctionFirstStitchCategory = 23,
    eFunctionLastStitchCategory = 27,
    // The two keys read at start-up to choose the start-up mode: their state is asked for at
    // once when a handler subscribes to them.
    eFunctionCalibration = 28,
    eFunctionService = 29,
    eFunctionKickbackPressed = 30,
    eFunctionKickbackReleased = 31,
    eFunctionStartStopPressed = 32,
    eFunctionStartStopReleased = 33,
    eFunctionSewingAdvice = 38,
    eFunctionHelp = 39,
    eFunctionSavedCombinations = 40,
    eFunctionChainSecuring = 42,
    eFunctionHome = 46,
    eFunctionChainPatternTemporaryBreakAtEnd = 47,
    eFunctionActionTemporaryImmediatelyInsertSecuringStitches = 48,
};

} // namespace VFM
