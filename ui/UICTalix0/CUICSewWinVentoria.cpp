#include "ui/UICTalix0/CUICSewWinVentoria.h"

#include "messaging/TCSI/CTraceObservable.h"
#include "ui/UICSew/CUICSewVentoria.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICTalix0/CScreenLibrary.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactoryModels.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

namespace UICTalix0 {

namespace {

// VT_RECOMMENDED_PRESSERFOOT: the recommended presser foot, a text.
constexpr std::uint16_t kVentoriaPresserFoot = 531;

// The advisor's adapter of the parameter id written as the name's argument; none for an id
// outside the parameters' range (the library counts the arguments, not their values).
UIF::CUIFValueModel* ventoriaAdviceModel(CUICSewWinVentoria& window, Args arguments)
{
    const std::int32_t id = arguments.integer(0, -1);
    if (id < 0 || id > 0xFFFF) {
        return nullptr;
    }
    return window.getVentoria()->getParameterModel(static_cast<std::uint16_t>(id));
}

// The unit's trace channel; the window itself writes no trace.
TCSI::CTraceObservable ventoriaWindowTrace("UICQ9", 3);

// A new model that stands for the entry the list model selects.
UIF::CUIFPresentationModel* ventoriaChosen(UIF::CUIFValueModel* listModel)
{
    return new UIF::CUIFValueModel::CUIFSelectedModel(listModel);
}

constexpr CScreenName<CUICSewWinVentoria> kVentoriaNames[] = {
    {"fabricModel", CScreenNameKind::model, [](auto& w, Args) { return w.getVentoria()->getFabricListModel(); }},
    {"technicModel", CScreenNameKind::model, [](auto& w, Args) { return w.getVentoria()->getTechnicListModel(); }},
    {"pageModel", CScreenNameKind::model,
     [](auto& w, Args) { return static_cast<UIF::CUIFValueModel*>(w.getVentoria()->getStateModel()); }},
    {"advice", CScreenNameKind::model, [](auto& w, Args a) { return ventoriaAdviceModel(w, a); }, 1},
    // The recommended presser foot's picture "presser_foot_<value>", none while it has none.
    {"presserFoot", CScreenNameKind::model,
     [](auto& w, Args) {
         return static_cast<UIF::CUIFPresentationModel*>(new UICUtil::CUIBitmapStreamFactory::CModelParamToBitmap(
             w.getVentoria()->getParameterModel(kVentoriaPresserFoot), "presser_foot_", nullptr));
     }},
    // What the chosen fabric and the chosen technique show; nothing while none is chosen.
    {"chosenFabric", CScreenNameKind::model,
     [](auto& w, Args) { return ventoriaChosen(w.getVentoria()->getFabricListModel()); }},
    {"chosenTechnic", CScreenNameKind::model,
     [](auto& w, Args) { return ventoriaChosen(w.getVentoria()->getTechnicListModel()); }},
    {"apply", CScreenNameKind::action, [](auto& w, Args) { return w.getVentoria()->createApplyAction(); }},
};

} // namespace

CUICSewWinVentoria::CUICSewWinVentoria(UICSew::CUICSewVentoria* ventoria, CScreenLibrary* library)
    : UICSew::IUICSewWinVentoria(ventoria), m_library(library)
{
}

CScreenNames CUICSewWinVentoria::screenNames()
{
    return CScreenNames(kVentoriaNames, *this);
}

UIF::CUIFWidget* CUICSewWinVentoria::createWindow()
{
    CScreenLibrary& library = m_library != nullptr ? *m_library : CScreenLibrary::instance();
    return library.build(kScreenClass, screenNames(), *this);
}

void CUICSewWinVentoria::CFactory::create(UICSew::CUICSewVentoria* ventoria)
{
    CUICSewWinVentoria window(ventoria, m_library);
    window.show();
}

} // namespace UICTalix0
