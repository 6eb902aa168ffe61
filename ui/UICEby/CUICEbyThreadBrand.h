#pragma once
// The colour charts of the embroidery UI: the list of chart files in "EmbroideryThreadCharts.zip"
// (thread charts "*.tch", pen charts "*.pch", crystal-stone charts "*.sch"; a chart is named after
// its brand), the loaded chart as a list of threads that follows the current stop layer of the
// combined design, the code entry that picks a thread by its code, and the action that gives
// every stop layer the nearest colour of the chart.
// A chart is text: one thread a line, fields "code,brand,name,-,red,green,blue" (see loadChart).
// Life: one object, made by the embroidery sub-application with the combined design; its models
// live from create to terminate, and terminate deletes the object.
// Thread: the UI thread only; nothing is locked.
#include "ui/UICEby/IUIEbyDesignCB.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIBehavior.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "machine/UEPI/IThreadData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace FSAI {
class IReader;
}
namespace UIF {
class CUIFColorBitmapProvider;
class CUIFSimpleTextProvider;
} // namespace UIF
namespace UICUtil {
class CUIModelFileContainer;
}

namespace UICEby {

class CUICEbyCombinedDesign;

class CUICEbyThreadBrand : public UICI::IUIBehavior, public UIF::CUIFModelCB {
public:
    class CThreadList;

    static constexpr const char* kChartArchive = "EmbroideryThreadCharts.zip";

    // The combined design is not owned and may be null (then nothing follows a stop layer).
    explicit CUICEbyThreadBrand(CUICEbyCombinedDesign* combinedDesign);
    ~CUICEbyThreadBrand() override;

    UICUtil::CUIModelFileContainer* getChartFileList() const { return m_chartFiles; }
    CThreadList* getThreadList() const { return m_threadList; }
    CUICEbyCombinedDesign* getCombinedDesign() const { return m_combinedDesign; }

    // Builds the chart file list over the thread charts and the thread list, and loads the
    // first chart.
    bool create() override;
    void initialize(UICI::CUIConfirmationTokenHandle handle) override;
    void deInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    bool startOnThread(FwThread* thread) override;
    void start() override;
    // Lets the models go and deletes the object.
    void terminate() override;

    // The chart file list changed: loads the chosen chart into the thread list.
    void modelChanged() override;

private:
    std::string m_archive = kChartArchive;
    UICUtil::CUIModelFileContainer* m_chartFiles = nullptr;
    CThreadList* m_threadList = nullptr;
    CUICEbyCombinedDesign* m_combinedDesign;
};

// The loaded chart as a value model: the value is the selected thread (-1 none). Setting a value
// gives the current stop layer that thread. Counted; the thread-brand object holds one reference.
class CUICEbyThreadBrand::CThreadList : public UIF::CUIFValueModel,
                                        public IUIEbyDesignCB,
                                        public UICUtil::CUIModelText::ITextCB {
public:
    class CThread;
    class CActionMapAllDesignStopLayers;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // Characters of a chart line that count; the rest of a longer line is dropped.
    static constexpr std::size_t kMaxLineLength = 499;

    // The owner must be given (assertion).
    explicit CThreadList(CUICEbyThreadBrand* owner);
    ~CThreadList() override;

    // Empties the list and reads the chart from the reader (a null or failed reader keeps the
    // list), then follows the current stop layer without changing charts.
    virtual void loadChart(FSAI::IReader* stream);
    virtual const char* getName() const { return "CThreadList"; }

    // Selects the current stop layer's thread in the list; with switchChart first loads the
    // chart of the layer's kind and brand. A call during a call returns at once.
    void syncToCurrentStopLayer(bool switchChart);
    // The index of the first thread whose code is exactly the text; -1 when none.
    std::int32_t indexOfCode(const char* code) const;
    // Gives every stop layer of the design that is not of the chart's brand the nearest thread of
    // the chart, where the layer is of the current stop layer's kind.
    void mapAllDesignStopLayers();

    // A new action; the caller holds the reference.
    CActionMapAllDesignStopLayers* createActionMapAllDesignStopLayers();
    UICUtil::CUIModelText* getCodeEntryModel() const { return m_codeEntry; }
    std::size_t getThreadCount() const { return m_threads.size(); }
    CThread* getThreadAt(std::size_t index) const { return index < m_threads.size() ? m_threads[index] : nullptr; }
    std::int32_t getSelectedIndex() const { return m_selected; }
    // The brand of the chart: that of its first thread; empty for an empty list.
    const char* getChartBrand() const;

    float getMinimum() override { return 0.0f; }
    float getMaximum() override { return static_cast<float>(m_threads.size()) - 1.0f; }
    float getValue() override { return static_cast<float>(m_selected); }
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    bool isSelected() override { return m_selected >= 0; }
    void setValue(float value) override;

    void onStopLayerSelected(std::int32_t previousStopLayer, std::int32_t newStopLayer) override;
    // The typed code reads as a number: the thread of that code (as a decimal) is selected.
    void onValueChanged(float value) override;

    // The low-cost colour distance of two colours.
    static std::int32_t colorDistance(std::int32_t r1, std::int32_t g1, std::int32_t b1, std::int32_t r2,
                                      std::int32_t g2, std::int32_t b2);
    // One chart line as a new thread (null when the line has fewer than seven fields); the caller
    // holds the reference.
    static CThread* parseLine(const char* line, std::size_t length);

private:
    void clearThreads();
    // The combined design of the owner, or null.
    CUICEbyCombinedDesign* design() const;

    std::int32_t m_selected = -1;
    std::vector<CThread*> m_threads;
    CUICEbyThreadBrand* m_owner;
    UICUtil::CUIModelText* m_codeEntry = nullptr;
    bool m_syncing = false;
};

// One thread of a chart: colour, brand, code and name, shown as "<code>. <name>" beside a colour
// swatch. Counted; the thread list holds one reference.
class CUICEbyThreadBrand::CThreadList::CThread : public UIF::CUIFDefaultPresentationModel, public UEPI::IThreadData {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    CThread() = default;
    ~CThread() override;

    std::uint8_t getBlue() override { return m_blue; }
    std::uint8_t getGreen() override { return m_green; }
    std::uint8_t getRed() override { return m_red; }
    const char* getBrand() override { return m_brand.c_str(); }
    const char* getNumber() override { return m_code.c_str(); }
    const char* getDescription() override { return m_name.c_str(); }
    void setBlue(std::uint8_t value) override;
    void setGreen(std::uint8_t value) override;
    void setRed(std::uint8_t value) override;
    void setBrand(const char* text) override;
    void setNumber(const char* text) override;
    void setDescription(const char* text) override;

    UIF::IUIFTextProvider* getTextProvider() override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // While designs are edited, the widget's fill and text colours contrast with the thread.
    void prepareWidget(UIF::CUIFWidget* widget) override;

private:
    // Room of the shown text, its end included; longer texts are cut.
    static constexpr std::size_t kTextSize = 1024;

    std::uint8_t m_blue = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_red = 0;
    std::string m_brand;
    std::string m_code;
    std::string m_name;
    char m_text[kTextSize] = {};
    UIF::CUIFColorBitmapProvider* m_swatch = nullptr;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

// Gives every stop layer the nearest colour of the loaded chart.
class CUICEbyThreadBrand::CThreadList::CActionMapAllDesignStopLayers : public UICI::IUIAction {
public:
    // The list must be given (assertion).
    explicit CActionMapAllDesignStopLayers(CThreadList* list);
    void execute(float argument) override;

private:
    CThreadList* m_list;
};

} // namespace UICEby
