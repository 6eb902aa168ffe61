#pragma once
// The parts of the sewing advice (CUICSewVentoria): a fabric with its techniques, a technique
// with its recommended settings, the technique list that follows the selected fabric, and the
// action that applies the selected technique.
// Thread: UI thread only. All are counted (UIF reference counts).
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFModelCB.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UIF {
class IUIFBitmapProvider;
class IUIFTextProvider;
} // namespace UIF

namespace UICSew {

// A fabric of the catalogue ("Fabric"): its button (picture, else label; help page) and, as a
// value model, the list of its techniques (the advice window's page 1), whose value is the
// catalogue's technique index. Holds one reference on each technique and on its providers.
class CUICSewVentoria::CFabric : public SERI::IComplexType,
                                 public SERI::IComplexTypeFactory,
                                 public UIF::CUIFDefaultValueModel {
public:
    class CTechnic;

    // A null catalogue is a programming error (assertion).
    explicit CFabric(CUICSewVentoria* owner);
    ~CFabric() override;

    // "Label", "Image", "Help", then the collection "Technics".
    const char* getName() const override { return "Fabric"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // A new technique of the catalogue, whatever the type name (uncounted, as the catalogue's).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;

    // The picture named by the image, made on the first request; none without an image.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The label, made on the first request; no text when there is a picture or no label.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The help page; none when empty.
    const char* getHelpPage() override;
    // This fabric is the selected entry of the fabric list.
    bool isSelected() override;
    float getMaximum() override;
    float getMinimum() override;
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // The catalogue's technique index.
    float getValue() override;
    // The catalogue's selectTechnic, then notifies.
    void setValue(float value) override;

    // The technique at the catalogue's technique index, when valid.
    void applySelectedTechnic();
    // That technique's parameter of the id; empty without a valid technique or such a parameter.
    PARI::ParameterConstPtr getTechnicParameter(std::uint16_t parameterId) const;

    const std::string& getLabel() const { return m_label; }
    const std::vector<CTechnic*>& getTechnics() const { return m_techniques; }

private:
    CTechnic* selectedTechnic() const;

    std::string m_help;
    std::string m_image;
    std::string m_label;
    std::uint16_t m_objectId = 0;
    // One reference each.
    std::vector<CTechnic*> m_techniques;
    CUICSewVentoria* m_owner;
    UIF::IUIFBitmapProvider* m_bitmapProvider = nullptr;
    UIF::IUIFTextProvider* m_textProvider = nullptr;
};

// A technique ("CTechnic"): its button (picture when it exists, else label; help page) and its
// parameter set, which holds the pattern number and the recommended settings. apply selects the
// pattern at once and starts a 600 ms timer; its timeout resets the stitch settings of the user
// layer and asks for every other parameter of the set, in ascending id order.
class CUICSewVentoria::CFabric::CTechnic : public SERI::IComplexType,
                                           public UIF::CUIFDefaultPresentationModel,
                                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                           public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // A null catalogue is a programming error (assertion). The timer delivers on the catalogue's
    // thread.
    explicit CTechnic(CUICSewVentoria* owner);
    // Stops a running timer and releases the providers.
    ~CTechnic() override;

    // "Label", "Image", "Help", then the complex attribute "Parameters" (a "ParameterSet").
    const char* getName() const override { return "CTechnic"; }
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }

    // The picture, made on the first request when the installed bitmap-stream factory has it.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The label while there is no picture (no text for an empty label); none with a picture.
    UIF::IUIFTextProvider* getTextProvider() override;
    const char* getHelpPage() override;

    // Selects the pattern of the set's SEW_COMBINATION_NUMBER and starts the timer; an apply
    // while the timer runs starts it again (see NOTE 2 in CUICSewVentoria.cpp).
    void apply();
    void onTimeout(MSGI::CMsgTimer* message) override;

    PARI::ParameterConstPtr getParameter(std::uint16_t parameterId) const;
    const std::string& getLabel() const { return m_label; }
    PARI::CReadParamSet& getParameters() { return m_parameters; }

private:
    std::string m_help;
    std::string m_image;
    std::string m_label;
    std::uint16_t m_objectId = 0;
    PARI::CReadParamSet m_parameters;
    CUICSewVentoria* m_owner;
    UIF::IUIFTextProvider* m_textProvider = nullptr;
    UIF::IUIFBitmapProvider* m_bitmapProvider = nullptr;
};

// The technique list: passes everything on to its target (the selected fabric), and answers 0
// and no entries without one. Holds one reference on the target and observes it.
class CUICSewVentoria::CProxyValueModel : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    CProxyValueModel() = default;
    ~CProxyValueModel() override;

    // Null for none.
    void setTarget(UIF::CUIFValueModel* target);
    UIF::CUIFValueModel* getTarget() const { return m_target; }

    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    void setValue(float value) override;
    void modelChanged() override;

private:
    UIF::CUIFValueModel* m_target = nullptr;
};

// The apply button of the settings page.
class CUICSewVentoria::CActionApplySettings : public UICI::IUIAction {
public:
    // A null catalogue is a programming error (assertion).
    explicit CActionApplySettings(CUICSewVentoria* owner);

    // The catalogue's applySelectedTechnic.
    void execute(float argument) override;

private:
    CUICSewVentoria* m_owner;
};

} // namespace UICSew
