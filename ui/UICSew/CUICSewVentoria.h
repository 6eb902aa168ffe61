#pragma once
// The sewing advice: a catalogue of fabrics, each with its sewing techniques, read from
// "SewVentoria1.xml" (type "SewVentoria", object 1). It leads the user from a fabric to a
// technique and puts that technique's settings into force: the technique's pattern is selected
// at once through the sewing UI controller, its stitch settings are reset 600 ms later and then
// every recommended setting is asked for as a parameter change.
// The catalogue is at once the serialisable root of the file, the value model of the fabric list
// (the advice window's page 0), a thing of the sewing sub-application and the owner of the models
// the window binds: the page state (0 fabrics, 1 techniques, 2 settings), the technique list (a
// proxy of the selected fabric) and one parameter model per shown parameter id. The catalogue is
// loaded at the first query of the fabric list; a load that fails is tried again at the next.
// Life: counted; create takes a reference on itself, terminate lets it go (with the page state
// and the technique list), and the last reference deletes it with its fabrics.
// Thread: UI thread only (the techniques' timers deliver there).
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "serialisation/SERI/IComplexType.h"
#include "serialisation/SERI/IComplexTypeFactory.h"
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <memory>
#include <vector>

class FwThread;

namespace UIF {
class CUIFDefaultValueModel;
}

namespace UICI {
class CUIParamAdapter;
class IUIAction;
} // namespace UICI

namespace UICSew {

class CUICSewControl;

class CUICSewVentoria : public SERI::IComplexType,
                        public SERI::IComplexTypeFactory,
                        public UIF::CUIFValueModel,
                        public UICI::IUIThing,
                        public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // CUICSewVentoriaModels.h.
    class CFabric;
    class CProxyValueModel;
    class CActionApplySettings;

    static constexpr const char* kTypeName = "SewVentoria";
    static constexpr const char* kFileName = "SewVentoria1.xml";
    static constexpr const char* kFolder = "V:";
    static constexpr std::uint16_t kCombinationNumber = 43; // SEW_COMBINATION_NUMBER
    static constexpr std::uint16_t kModeIsCombination = 81; // SEW_MODE_IS_COMBINATION
    // From an apply to the reset of the stitch settings and the recommended settings.
    static constexpr std::uint32_t kApplyDelayMs = 600;
    // The pause between the reset request and the setting requests.
    static constexpr std::uint32_t kResetPauseMs = 20;

    // A null controller is a programming error (assertion). Made on the UI thread, whose
    // techniques' timers then deliver there.
    explicit CUICSewVentoria(CUICSewControl* controller);
    // Releases every fabric and every parameter model.
    ~CUICSewVentoria() override;

    // ---- the catalogue file ----
    // Drops the fabrics an earlier read left (see NOTE 1), then reads.
    SERI::IInputStreamer& readFrom(SERI::IInputStreamer& streamer) override;
    const char* getName() const override { return kTypeName; }
    // The collection "Fabrics".
    void serialize(SERI::ISerContext& context) override;
    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t objectId) override { m_objectId = objectId; }
    // A new fabric of this catalogue, whatever the type name (uncounted: the catalogue takes its
    // reference once the fabric has been read into the list).
    std::unique_ptr<SERI::IComplexType> create(const char* typeName) override;
    // Reads the file from "V:" (also found in "PC_CARD\AppData\" and the working folder); false,
    // with "Failed to load: <name>" as an Error, when it cannot be read.
    bool readCatalogueFile(const char* fileName);

    // ---- the fabric list: each query loads the catalogue first ----
    // Number of fabrics - 1 (-1 for none).
    float getMaximum() override;
    float getMinimum() override;
    // The fabric at the index, or null.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // The selected fabric index (-1 for none).
    float getValue() override;
    // selectFabric.
    void setValue(float value) override;

    // ---- the thing ----
    // Takes the self reference and makes the page state and the technique list.
    bool create() override;
    void terminate() override;

    UIF::CUIFValueModel* getFabricListModel() { return this; }
    UIF::CUIFValueModel* getTechnicListModel();
    UIF::CUIFDefaultValueModel* getStateModel() const { return m_stateModel; }
    // The model of the parameter in the selected technique; one per id, kept until the catalogue
    // ends (the caller takes its own reference).
    UIF::CUIFValueModel* getParameterModel(std::uint16_t parameterId);
    // A new action that applies the selected technique; the caller takes it over.
    UICI::IUIAction* createApplyAction();

    // Selects the fabric (page 1) or none for an index out of range (page 0); no technique.
    void selectFabric(std::int32_t index);
    // Selects a technique of the selected fabric (page 2); a negative index returns to page 1,
    // or page 0 without a fabric.
    void selectTechnic(std::int32_t index);
    // Applies the selected technique; nothing unless fabric and technique are valid.
    void applySelectedTechnic();
    // The next query of the fabric list puts the sewing screen into single-pattern mode again.
    void rearmSingleModeRequest() { m_singleModeSent = false; }

    std::int32_t getSelectedFabricIndex() const { return m_fabricIndex; }
    std::int32_t getSelectedTechnicIndex() const { return m_technicIndex; }
    CUICSewControl* getController() const { return m_controller; }
    // The fabrics in file order, as loaded so far.
    const std::vector<CFabric*>& getFabrics() const { return m_fabrics; }
    // The thread that made the catalogue, on which its techniques receive their timers.
    FwThread* getThread() const { return m_thread; }

    // The first step of an apply: the controller's search of the stitch catalogues for the
    // pattern number and its selection.
    virtual void selectPatternByNumber(std::int32_t number);

private:
    void loadCatalogue();
    // A damaged or missing catalogue file of the machine root is kept aside and replaced by the
    // factory's copy, once per run; true when that copy was read.
    bool readFactoryCopy();
    void releaseFabrics();
    void setPageState(float page);
    CFabric* selectedFabric() const;

    bool m_loaded = false;
    bool m_singleModeSent = false;
    std::uint16_t m_objectId = 1;
    std::int32_t m_fabricIndex = -1;
    std::int32_t m_technicIndex = -1;
    // One reference each.
    std::vector<CFabric*> m_fabrics;
    UIF::CUIFDefaultValueModel* m_stateModel = nullptr;
    CProxyValueModel* m_technicList = nullptr;
    CUICSewControl* m_controller;
    // One reference each, in the order of first request.
    std::vector<UICI::CUIParamAdapter*> m_parameterModels;
    FwThread* m_thread;
};

} // namespace UICSew
