#pragma once
// The data audit of the factory screens: a loaded window's screens checked against the rest of the
// factory data set (the picture and help archives, the pictures' recipes, the parameter sets and
// the parameter owners of data/README.md), one line per defect:
//   "<window> | <file> row <key> | <what>"
// What it checks of each widget of the expanded tree: every picture its looks name is declared and
// in the picture archive; a picture drawn on a key colour is shown with that colour transparent;
// its help page is in the help archive; its named looks resolve; every parameter its models and
// actions bind is in the dictionary and has a factory value or an owner; it lies inside its parent
// and overlaps no sibling partly (cards of a deck and items of a list stack; a sibling wholly
// inside another is a frame around its content or an overlay); its fixed texts fit it in their
// font; its texts stand out from the fill or the picture's area they are drawn on. The lines that are known and mended elsewhere are listed in
// ScreenAudit.cpp; `expectClean` fails with every other line, and with every known line that no
// longer occurs (so the table is emptied as the mends land).
// Thread: any (it reads loaded, immutable layouts and files).
#include "ui/UICTalix0/CScreenLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace screenaudit {

// Reads the factory data set and the fonts that the audit compares with (done once, by the first
// audit otherwise): a test that audits on a thread with a time limit calls it first.
void prepare();

// The defects of the window's loaded screens, sorted, each once.
std::vector<std::string> auditWindow(const std::string& windowClass, const UICTalix0::CScreenLibrary::CWindow& screens);

// Every named message box that a component asks the UI for (data/README.md) has its help page;
// its lines start with kNamedBoxes.
extern const char* const kNamedBoxes;
std::vector<std::string> auditNamedBoxes();

// Every language that the language list offers (the factory set's language archives) beside
// English has a text table, a page of its own for every page of the English archive (not the
// English bytes) and a translation of every label of the sewing advice; its lines start with
// kLanguages. The windows' audits check each widget's help page and fixed texts in every such
// language, and that the translations fit.
extern const char* const kLanguages;
std::vector<std::string> auditLanguages();
// The offered languages, English first.
std::vector<std::string> offeredLanguages();

// The audit's lines against the known defects of that window (of the lines that start with its
// name): a line that is not known fails, and so does a known line that is gone.
::testing::AssertionResult clean(const std::string& windowClass, const std::vector<std::string>& lines);

// The rows of the known defects that name a parameter in every window ("* | bound parameters |
// parameter <id> <NAME> ...") whose parameter has by now a factory value or an owner: such a row
// is stale and must go.
std::vector<std::string> staleKnownParameterRows();

// The window's audit, judged so.
inline ::testing::AssertionResult audited(const std::string& windowClass,
                                          const UICTalix0::CScreenLibrary::CWindow& screens)
{
    return clean(windowClass, auditWindow(windowClass, screens));
}

} // namespace screenaudit
