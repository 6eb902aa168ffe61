#pragma once
// For the tests of the stitch manager and the combination suppliers: a user callback that notes
// every call, catalogue entries whose reader hands a built tree to the packer (or fails), a writer
// that keeps what the packer held, and a fixture with the stitch-pattern package, the stitch
// manager and a registered user callback.
#include "parameters/PARI/CVariant.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"
#include "stitch_processor/USP/processor/CUniversalSewingProcessorCB.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/supply/IElementTreePacker.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"
#include "stitch_processor/testsupport/ElementTreeBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace stmtest {

// Notes each call as its name, with its arguments after a space where it has any; a changed
// parameter as "parameterChanged <id>" and its value (TEMP with fall-through) as a long, or
// "none".
class RecordingUserCallback : public USPI::IUniversalSewingProcessorUserCB {
public:
    void spareNotification(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void spareEvent() override {}
    void combinationCleared() override { note("combinationCleared"); }
    void combinationActivated() override { note("combinationActivated"); }
    void patternsChanged() override { note("patternsChanged"); }
    MSBI::CSewCombinationStitches* getCombinationStitches(bool) override { return nullptr; }
    bool getSpareValue(std::int32_t&) override { return false; }
    bool getElongationDelay(std::int32_t& milliseconds) override
    {
        if (elongationDelay < 0) {
            return false;
        }
        milliseconds = elongationDelay;
        return true;
    }
    bool querySpareState() override { return false; }
    bool usesConnectingStitches() override { return connectingStitches; }
    bool initCombination() override
    {
        note("initCombination");
        return initAnswer;
    }
    void distributorEventA() override {}
    void distributorEventB() override {}
    void distributorEventC() override {}
    void prepareForNewCombination() override { note("prepareForNewCombination"); }
    void prepareForElongation() override { ++elongationPreparations; }
    void combinationChanged() override { note("combinationChanged"); }
    void combinationReady() override { note("combinationReady"); }
    void patternChanged(std::int32_t pattern) override { note("patternChanged " + std::to_string(pattern)); }
    void selectPattern(std::int32_t pattern, bool select) override
    {
        note("selectPattern " + std::to_string(pattern) + (select ? " true" : " false"));
    }
    void activationFailed() override { note("activationFailed"); }
    void combinationEdited() override { note("combinationEdited"); }
    void combinationUpdated() override { note("combinationUpdated"); }
    void requestParameterChange(std::int32_t, bool) override {}
    void parameterChanged(PARI::ParameterConstPtr parameter) override
    {
        std::string line = "parameterChanged " + std::to_string(parameter->getId());
        line += PARI::CParameter::hasValue(parameter, 2, true)
                    ? " " + std::to_string(parameter->getValue(2, true)->getLong())
                    : std::string(" none");
        note(line);
    }
    bool scalePattern(std::int32_t pattern, double ratio) override
    {
        note("scalePattern " + std::to_string(pattern));
        lastScaleRatio = ratio;
        return scaleAnswer;
    }
    void combinationProcessed() override { note("combinationProcessed"); }
    void combinationSelected(std::int32_t selection) override
    {
        note("combinationSelected " + std::to_string(selection));
    }

    std::vector<std::string> take() { return std::exchange(calls, {}); }
    bool saw(const std::string& call) const
    {
        for (const std::string& seen : calls) {
            if (seen == call) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> calls;
    // What initCombination answers.
    bool initAnswer = true;
    // What usesConnectingStitches and scalePattern answer; the delay getElongationDelay sets (none
    // while negative).
    bool connectingStitches = false;
    bool scaleAnswer = true;
    std::int32_t elongationDelay = -1;
    double lastScaleRatio = 0.0;
    // Counted apart: every load runs the elongation.
    int elongationPreparations = 0;

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};

// A catalogue entry's reader: hands the packer a deep copy of the tree with the object id, as a
// read of the stored combination would; a reader made without a tree fails.
class TreeReader : public SDDI::CDeviceCatalogReader {
public:
    TreeReader(USP::ElementPtr tree, std::uint16_t id) : m_tree(std::move(tree)), m_id(id) {}
    TreeReader() = default;

    bool readObject(SERI::ISerializable& object) override
    {
        auto* packer = dynamic_cast<USP::IElementTreePacker*>(&object);
        if (packer == nullptr || m_tree.isNull()) {
            return false;
        }
        packer->setCombination(m_tree->makeDeepCopy());
        packer->setObjectId(m_id);
        ++reads;
        return true;
    }

    int reads = 0;

private:
    USP::ElementPtr m_tree;
    std::uint16_t m_id = 0;
};

inline USPI::CatalogReaderPtr readerOf(const USP::ElementPtr& tree, std::uint16_t id)
{
    return USPI::CatalogReaderPtr(new TreeReader(tree, id));
}

inline USPI::CatalogReaderPtr failingReader()
{
    return USPI::CatalogReaderPtr(new TreeReader());
}

// A catalogue entry's writer: keeps a deep copy of the combination the packer holds and the
// packer's object id; answers `accept`.
class TreeWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable& object) override
    {
        auto* packer = dynamic_cast<USP::IElementTreePacker*>(&object);
        if (packer == nullptr || !accept) {
            return false;
        }
        written = packer->getCombination().isNull() ? USP::ElementPtr() : packer->getCombination()->makeDeepCopy();
        writtenId = packer->getObjectId();
        return true;
    }

    bool accept = true;
    USP::ElementPtr written;
    std::uint16_t writtenId = 0;
};

// Patterns named by their titles, each of one segment of three actions whose X steps sum to 0,
// each allowed in a combination unless `allowed` is false.
inline USP::ElementPtr patternsTitled(const std::vector<std::string>& titles, bool allowed = true)
{
    std::vector<usptest::PatternLists> patterns;
    for (const std::string& title : titles) {
        patterns.push_back({{{{0.0f, 1.0f, -1.0f}, {0.0f, 1.0f, 1.0f}, {}, title + "S0"}}, title});
    }
    USP::ElementPtr tree = usptest::makeTree(patterns, "Stored");
    for (std::size_t index = 0; index < titles.size(); ++index) {
        usptest::setProperty(*usptest::elementAt(tree, static_cast<std::int32_t>(index)),
                             USP::ParamId::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE, allowed);
    }
    return tree;
}

// The titles of the combination's children, in order.
inline std::vector<std::string> titlesOf(const USP::ElementPtr& combination)
{
    std::vector<std::string> titles;
    for (std::int32_t index = 0; !combination.isNull() && index < combination->getChildCount(); ++index) {
        std::string title;
        combination->getChild(index)->getTitle(title);
        titles.push_back(title);
    }
    return titles;
}

// The stitch-pattern package with the stitch manager and a registered user callback.
class StitchManagerFixture : public testing::Test {
protected:
    StitchManagerFixture()
    {
        USP::CUspManager::instance();
        manager = USP::CDov2003StitchManager::getInstance(&holder);
        holder.setItsIUniversalSewingProcessorUserCB(&user);
    }
    ~StitchManagerFixture() override
    {
        USP::CDov2003StitchManager::destroyInstance();
        USP::CUspManager::destroyInstance();
    }

    static USP::IProcessor* processor() { return USP::CUspManager::instance()->getProcessor(); }
    static USP::ElementPtr editorCombination()
    {
        return USP::CUspManager::instance()->getElementTreeEditor()->getCombination();
    }
    static USP::ElementPtr processorCombination()
    {
        USP::ElementPtr combination;
        processor()->getCombination(combination);
        return combination;
    }

    USP::CUniversalSewingProcessorCB holder;
    RecordingUserCallback user;
    USP::CDov2003StitchManager* manager = nullptr;
};

} // namespace stmtest
