#pragma once
// For the tests of the combined design's editing, entries and models: the UI fixture with the real
// design services, hoops whose stored geometry is a plain rectangle of the built-in size, a
// combined design brought through create and resolveRelations with its hoop model, designs read
// from EXP bytes through a catalog reader, and scripted message boxes.
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "machine/UEPExp/CUepExpMGR.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"
#include "machine/UEPI/IUepMGR.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/testsupport/TestPersistence.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ebyedittest {

using Bytes = std::vector<std::uint8_t>;

// Stores every hoop as the rectangle of its index's built-in size, its centre in the middle.
class RectangleHoops : public platest::PersistenceStub {
public:
    bool loadObject(SERI::IComplexType& object) override
    {
        auto* hoop = dynamic_cast<HGD::CHoop*>(&object);
        if (hoop == nullptr) {
            return false;
        }
        const auto found = std::find_if(std::begin(kSizes), std::end(kSizes),
                                        [&](const Size& size) { return size.number == object.getObjectId() % 100; });
        if (found == std::end(kSizes)) {
            return false;
        }
        const auto w = static_cast<std::int16_t>(found->width);
        const auto h = static_cast<std::int16_t>(found->height);
        hoop->getSize()->setX(w);
        hoop->getSize()->setY(h);
        hoop->getHoopCentre()->setX(static_cast<std::int16_t>(w / 2));
        hoop->getHoopCentre()->setY(static_cast<std::int16_t>(h / 2));
        const HGD::CPoint corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i) {
            hoop->getOutline()->addLine(new HGD::CLine(corners[i], corners[(i + 1) % 4]));
        }
        return true;
    }

private:
    struct Size {
        int number;
        int width;
        int height;
    };
    static constexpr Size kSizes[] = {
        {13, 720, 500}, {14, 720, 500}, {5, 1000, 1300}, {15, 1450, 2550}, {10, 2600, 4000}};
};

// A catalog reader over EXP bytes.
class ExpReader : public SDDI::CDeviceCatalogReader {
public:
    explicit ExpReader(Bytes bytes) : m_bytes(std::move(bytes)) {}
    bool readObject(SERI::ISerializable& object) override
    {
        SERI::CBinaryBufferReader reader(m_bytes.data(), static_cast<std::int32_t>(m_bytes.size()));
        SERI::CByteStream2Obj streamer(&reader, nullptr);
        streamer.readObject(object);
        return true;
    }

private:
    Bytes m_bytes;
};

// EXP bytes of a design of `layers` stop layers, each a rectangle outline of w x h design units
// run in steps of at most 100, starting at the corner where the stream starts.
inline Bytes expRectangles(std::int32_t w, std::int32_t h, int layers = 1)
{
    Bytes bytes;
    auto run = [&](std::int32_t dx, std::int32_t dy) {
        while (dx != 0 || dy != 0) {
            const std::int32_t sx = std::clamp(dx, -100, 100);
            const std::int32_t sy = std::clamp(dy, -100, 100);
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(sx)));
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(sy)));
            dx -= sx;
            dy -= sy;
        }
    };
    for (int layer = 0; layer < layers; ++layer) {
        if (layer > 0) {
            bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00});
        }
        run(w, 0);
        run(0, h);
        run(-w, 0);
        run(0, -h);
    }
    bytes.insert(bytes.end(), {0x80, 0x81});
    return bytes;
}

// EXP bytes of one stop layer per count, each a zigzag of that many coordinates (the first one
// where the layer starts), 5 mm across and 0.1 mm up a stitch.
inline Bytes expZigzags(const std::vector<int>& counts)
{
    Bytes bytes;
    for (std::size_t layer = 0; layer < counts.size(); ++layer) {
        if (layer > 0) {
            bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00});
        }
        for (int i = 1; i < counts[layer]; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(i % 2 == 1 ? 50 : -50)));
            bytes.push_back(1);
        }
    }
    bytes.insert(bytes.end(), {0x80, 0x81});
    return bytes;
}

// Notes the type of every box and its picture; a text-entry box (5, 12) takes the next scripted
// text into its parameter. Answers the next scripted result, 0 when none is left.
class ScriptedBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    std::int32_t create(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                        UICUtil::IUIWinMsgBox** box) override
    {
        if (box != nullptr) {
            *box = nullptr;
        }
        types.push_back(type);
        shownTexts.emplace_back(text != nullptr ? text : "");
        PARI::VariantConstPtr before =
            parameter.isNull() ? PARI::VariantConstPtr() : parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
        givenTexts.push_back(!before.isNull() && before->isString() ? before->getString() : std::string());
        if (!texts.empty() && !parameter.isNull()) {
            parameter->setTempValue(new PARI::CVariant(texts.front()));
            texts.erase(texts.begin());
        }
        if (results.empty()) {
            return UICUtil::IUIWinMsgBox::kResultConfirmed;
        }
        const std::int32_t result = results.front();
        results.erase(results.begin());
        return result;
    }
    std::vector<std::int32_t> types;
    std::vector<std::int32_t> results;
    std::vector<std::string> texts;
    // Each box's text, and the text its parameter held when it was shown.
    std::vector<std::string> shownTexts;
    std::vector<std::string> givenTexts;
};

// Counts the design notifications with their flags.
class DesignFollower : public UICEby::IUIEbyDesignCB {
public:
    void onDesignChanged(bool contentChanged, std::int32_t reason) override
    {
        changes.emplace_back(contentChanged, reason);
    }
    std::vector<std::pair<bool, std::int32_t>> changes;
};

class EditFixture : public uicutiltest::ModelFixture {
protected:
    using CD = UICEby::CUICEbyCombinedDesign;

    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        THM::CThreadMGR::instance()->registerThreadOwner(&hoops);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&hoops);
        // The multi-position hoop has no stored geometry here: its sizes are the built-in ones.
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        // The system manager takes both registrations on the framework's main thread.
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        boxes = new ScriptedBoxes;
        UICUtil::IUIWinMsgBox::setFactory(boxes);
        // The hoop model is a statechart on the UI thread whose receivers deliver there: brought up
        // and down with the thread, and deleted by its owner.
        ASSERT_TRUE(onUi([&] { hoop = new UICEby::CUICEbyModelHoop(ui); }));
        ASSERT_TRUE(bringUp(*hoop));
        ASSERT_TRUE(onUi([&] {
            UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
            design = new CD;
            ASSERT_TRUE(design->create());
            ASSERT_TRUE(design->resolveRelations());
            design->setModelHoop(hoop);
            combined = design->getUepCombinedDesign();
        }));
    }
    void TearDown() override
    {
        ASSERT_TRUE(onUi([&] {
            design->removeDesignCB(&follower);
            design->terminate();
            UEPI::IUepMGR::destroyInstance();
        }));
        EXPECT_TRUE(bringDown(*hoop));
        EXPECT_TRUE(onUi([&] { delete hoop; }));
        hoop = nullptr;
        UICUtil::IUIWinMsgBox::deleteFactory();
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&hoops);
        // ... and is done with them before they go.
        EXPECT_TRUE(drain(FwDefaultThread::instance(false)));
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&hoops);
        uicutiltest::ModelFixture::TearDown();
    }

    // Loads EXP bytes as the entry "<name>" (property EBY_IS_FONT_FILE when fontFile is given, and
    // EBY_FONT_FILE_SUPPORTED_CHARACTERS when characters are).
    UEPI::IDesign* load(bool replace, const Bytes& exp, const PARI::VariantPtr& fontFile = PARI::VariantPtr(),
                        const char* characters = nullptr)
    {
        PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("design.exp"));
        if (!fontFile.isNull()) {
            auto properties = std::make_unique<PARI::CRwParamSet>();
            properties->addParameter(PARI::ParameterPtr(new PARI::CParameter(46, fontFile)));
            if (characters != nullptr) {
                properties->addParameter(PARI::ParameterPtr(
                    new PARI::CParameter(145, PARI::VariantPtr(new PARI::CVariant(std::string(characters))))));
            }
            entry->setPropertySet(std::move(properties));
        }
        return design->loadDesign(replace, SDDI::DeviceCatalogReaderPtr(new ExpReader(exp)), entry, 0);
    }
    // The design's thread: brand, code and name, colour.
    void setThread(std::int32_t layer, const char* brand, const char* code, const char* name, std::uint8_t red = 0,
                   std::uint8_t green = 0, std::uint8_t blue = 0)
    {
        UEPI::IThreadData* thread = design->getStopLayerAt(layer)->getThreadData();
        thread->setBrand(brand);
        thread->setNumber(code);
        thread->setDescription(name);
        thread->setRed(red);
        thread->setGreen(green);
        thread->setBlue(blue);
    }
    // Reported on the UI thread as the parameter's owner does.
    static void announce(std::uint16_t id, std::int32_t value)
    {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(value)))));
    }
    std::int32_t designCount() { return design->getDesignCount(); }
    UEPI::CDesignRect extentOf(std::int32_t index) { return design->getExtent(design->getDesignAt(index)); }

    RectangleHoops hoops;
    exmitest::RecordingExmMGR exceptions;
    ScriptedBoxes* boxes = nullptr;
    UICEby::CUICEbyModelHoop* hoop = nullptr;
    CD* design = nullptr;
    UEPI::ICombinedDesign* combined = nullptr;
    DesignFollower follower;
};

} // namespace ebyedittest
