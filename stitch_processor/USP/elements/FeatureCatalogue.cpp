/*
 * Turns the rows of kFeatureBlocks into the catalogue's texts. buildFeatureTexts goes through the
 * rows, opens a text for each run of rows with the same property and appends what
 * buildFeatureBlock makes of every row. That function asks linesOf for the lines of the three
 * sections and then writes them under their titles. The add helpers append to one growing string,
 * so the order of the calls is the layout of the text.
 */
#include "stitch_processor/USP/elements/FeatureCatalogue.h"

namespace USP::catalogue {

namespace {

constexpr const char* kCatalogueEol = "\r\n";

const char* featureLevelName(Level level)
{
    switch (level) {
    case Level::eCombination:
        return "Combination";
    case Level::ePattern:
        return "Pattern";
    case Level::eSegment:
        return "Segment";
    case Level::eAction:
        return "Action";
    }
    return "";
}

// One line of a section: four blanks and the text.
void addEntry(std::string& text, const std::string& entry)
{
    text += "    " + entry + kCatalogueEol;
}

std::string activation(const std::string& property, bool optional, Level level)
{
    // The conditional needs its brackets because + binds tighter than ?:.
    return property + (optional ? " (optional)" : " (required)") + " on level " + featureLevelName(level);
}

std::string link(const std::string& property, Level level)
{
    return property + " on level " + featureLevelName(level);
}

// The section's head: an empty line, the title, an empty line.
void addSection(std::string& text, const char* title)
{
    text += kCatalogueEol;
    text += title;
    text += kCatalogueEol;
    text += kCatalogueEol;
}

struct BlockLines {
    std::vector<std::string> activation;
    std::vector<std::string> controls;
    std::vector<std::string> outputs;
};

BlockLines linesOf(const FeatureBlock& block)
{
    const std::string own = block.property;
    const Level level = block.level;
    // A std::string must not be made from a null pointer, so a row without the other property gets
    // an empty name here.
    const std::string other = block.other == nullptr ? "" : block.other;
    switch (block.form) {
    case Form::eStandard:
        return {{activation(own, false, level)}, {link(own, level)}, {}};
    case Form::eRemainderOutput:
        return {{activation(own, false, level)}, {link(own, level)}, {link(other, level)}};
    case Form::ePairedActivation:
        return {{activation(other, false, level), activation("SEW_SEGMENT_CHANGE", false, level)},
                {link(other, level), link("SEW_SEGMENT_CHANGE", level)},
                {}};
    case Form::eLinkedGeometry:
        return {{activation(own, false, level)}, {link(other, level)}, {link(own, level)}};
    case Form::eOptionalOutput:
        return {{activation(own, true, level)}, {}, {link(own, level)}};
    case Form::eOptionalActivation:
        return {{activation(own, true, level)}, {link(own, level)}, {}};
    case Form::eRequiredOutput:
        return {{activation(own, false, level)}, {}, {link(own, level)}};
    case Form::eInformationGroup: {
        BlockLines lines;
        for (const char* item : {"RECOMMENDATION", "ALTERNATIVES", "ACCESSORIES"}) {
            lines.activation.push_back(activation(other + item, true, level));
            lines.outputs.push_back(link(other + item, level));
        }
        return lines;
    }
    case Form::eStrategy:
    case Form::eStrategyCut:
        return {{activation("SEW_THREAD_TENSION_STRATEGY", true, Level::eCombination)}, {}, {}};
    }
    // Reached only by a form value without a case above; the empty lists then print as "(none)".
    return {};
}

void addEntries(std::string& text, const std::vector<std::string>& entries)
{
    if (entries.empty()) {
        addEntry(text, "(none)");
    }
    for (const std::string& entry : entries) {
        addEntry(text, entry);
    }
}

} // namespace

// A standard block comes to 15 lines: the rule and the heading, three sections of four lines each
// (empty line, title, empty line, one entry) and the closing empty line. By the same count
// eStrategy gives 11 lines and eStrategyCut 8.
std::string buildFeatureBlock(const FeatureBlock& block)
{
    const BlockLines lines = linesOf(block);
    // Round brackets choose the constructor with count and character; braces would make a string
    // of two characters.
    std::string text(50, '=');
    text += kCatalogueEol;
    text += std::string(block.heading) + " (on level " + featureLevelName(block.level) + ")" + kCatalogueEol;
    addSection(text, "  Activation:");
    addEntries(text, lines.activation);
    if (block.form == Form::eStrategyCut) {
        // The machine's text breaks off here: "(none)" and the closing empty line.
        addEntry(text, "(none)");
        text += kCatalogueEol;
        return text;
    }
    if (block.form != Form::eStrategy) {
        addSection(text, "  Control links:");
        addEntries(text, lines.controls);
    }
    addSection(text, "  State outputs:");
    addEntries(text, lines.outputs);
    text += kCatalogueEol;
    return text;
}

std::vector<std::pair<std::string, std::string>> buildFeatureTexts()
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const FeatureBlock& block : kFeatureBlocks) {
        // The test for empty has to come first because back() needs an element. Names are compared
        // by content, since first is a std::string, so the four rows of SEW_BREAK_AT_END end up as
        // one text of four blocks.
        if (texts.empty() || texts.back().first != block.property) {
            texts.emplace_back(block.property, std::string());
        }
        texts.back().second += buildFeatureBlock(block);
    }
    return texts;
}

} // namespace USP::catalogue
