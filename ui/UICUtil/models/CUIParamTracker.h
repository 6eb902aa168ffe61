#pragma once
// A diagnostic plotter of the sample series that machine components publish as vector parameters
// named "TR_...". One value model serves two widgets: a list whose entries are the tracks (one
// CTrack per such parameter of the dictionary, in id order), toggled on and off by setValue, and a
// plain panel drawn by the tracker's owner-drawn CDrawer, which plots every shown track as a
// polyline on one common vertical scale, each with a label of its name and the common range at
// the top right.
// A shown track follows the changes of its parameter and has the tracker notify its observers;
// the values are read from the last delivered parameter-changed message of the id when drawing.
// Life: counted; the tracker holds its drawer and every track with one reference each.
// Thread: the UI thread; the parameter messages arrive on the thread that made the tracker.
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/looks/CUIFColor.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"

#include <cstdint>
#include <string>
#include <vector>

class GkThing;

namespace UIF {
class CUIFSimpleTextProvider;
} // namespace UIF

namespace UICUtil {

class CUIParamTracker : public UIF::CUIFValueModel {
public:
    class CDrawer;
    class CTrack;

    // One track for every parameter of the dictionary whose type is a vector of double or of long
    // and whose name begins with "TR_", in ascending id order; none shown.
    CUIParamTracker();
    ~CUIParamTracker() override;

    // The drawer, made on the first call.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The tracks' indices: 0 to the number of tracks less one.
    float getMaximum() override;
    float getMinimum() override;
    // The track at the truncated index; null outside the list.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Toggles the track at the truncated index, if there is one; notifies in every case.
    void setValue(float value) override;

    // Plots the shown tracks into a plain panel (kind 0); any other widget is left alone.
    virtual void draw(GkThing* widget);

    const std::vector<CTrack*>& getTracks() const { return m_tracks; }

private:
    CDrawer* m_drawer = nullptr;
    std::vector<CTrack*> m_tracks;
};

// No bitmap: the widget calls drawWithoutBitmap, which has the tracker plot.
class CUIParamTracker::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CUIParamTracker* tracker) : m_tracker(tracker) {}

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CUIParamTracker* m_tracker;
};

// One tracked parameter: a list entry that shows the parameter's name and is selected while the
// track is shown; while shown it is subscribed to the parameter's changes.
class CUIParamTracker::CTrack : public UIF::CUIFDefaultPresentationModel,
                                public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    CTrack(std::int32_t parameterId, const UIF::CUIFColor& colour, CUIParamTracker* tracker);
    ~CTrack() override;

    // A provider over the name (not a copy), made on the first call.
    UIF::IUIFTextProvider* getTextProvider() override;
    bool isSelected() override { return m_shown; }

    // Stores the flag and subscribes to (true) or leaves (false) the parameter's changes.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }
    // The range of the values: 0 to 1, widened by the values when there are at least two.
    void getRange(double& minimum, double& maximum);
    // Plots the values on the common range into the widget's outer rectangle (inset 15 at the
    // left, right and bottom, 30 at the top) and writes the label in row `index` at the top
    // right; nothing with fewer than two values.
    virtual void draw(GkThing* widget, int index, double minimum, double maximum);
    // A shown track has the tracker notify its observers.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    std::int32_t getParameterId() const { return m_parameterId; }
    const std::string& getName() const { return m_name; }
    const UIF::CUIFColor& getColour() const { return m_colour; }

private:
    // The value of the last delivered change of the parameter (TEMP with fall-through) when it is
    // a vector of double or of long; null otherwise. Read in place, never copied.
    PARI::VariantConstPtr values() const;

    UIF::CUIFColor m_colour;
    bool m_shown = false;
    std::int32_t m_parameterId;
    std::string m_name;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
    CUIParamTracker* m_tracker;
};

} // namespace UICUtil
