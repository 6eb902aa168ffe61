// The editing operations of the combined design: loading, copying, deleting, basting, centring,
// choosing the hoop, transformations, resequencing and the thread and storage operations.
#include "ui/UICEby/CUICEbyCombinedDesign.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesignIterator.h"
#include "machine/UEPI/ILetteringData.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyDesignEntry.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICUtil/IUIWinMsgBox.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace UICEby {

namespace {

constexpr std::uint16_t kEditingIsFontFileProperty = 46;      // EBY_IS_FONT_FILE
constexpr std::uint16_t kEditingCharactersProperty = 145;     // EBY_FONT_FILE_SUPPORTED_CHARACTERS
constexpr std::uint16_t kEditingFeatureStringParameter = 234; // KVD_FEATURE_STRING_VALUE
constexpr std::uint16_t kEditingModelParameter = 256;         // KVD_MODEL
constexpr std::uint16_t kEditingInsertBastingParameter = 366; // EBY_INSERT_BASTING_STITCHES
constexpr std::int32_t kEditingLetteringBox = 5;
constexpr std::int32_t kEditingLetteringBoxWide = 12;
constexpr std::int32_t kEditingDeleteBox = 7;
constexpr std::int32_t kEditingPlainBox = 0;
// Basting: step and margin, 6 mm and 3 mm; the search for a point inside the hoop goes in 2 mm
// steps, at most 100 of them; the hoop's own basting path keeps stitches 6 mm apart.
constexpr std::int32_t kEditingBastingStep = 60;
constexpr std::int32_t kEditingBastingMargin = 30;
constexpr std::int32_t kEditingBastingSearchStep = 20;
constexpr std::int32_t kEditingBastingSearchSteps = 100;
// A copy that finds no place of its own goes 10 mm right and 10 mm towards smaller y.
constexpr std::int32_t kEditingCloneFallbackStep = 100;

void editingMoveDesign(UEPI::IDesign* design, std::int32_t dx, std::int32_t dy)
{
    UEPI::CTransformation move;
    move.translate(dx, dy);
    design->transform(move);
}

bool editingNameIs(UEPI::IDesign* design, const char* name)
{
    const char* own = design->getName();
    return own != nullptr && std::strcmp(own, name) == 0;
}

bool editingIsBasting(UEPI::IDesign* design)
{
    return editingNameIs(design, CUICEbyCombinedDesign::kBastingStitchesName);
}

// The long value of a catalog property (TEMP with fall-through; a boolean counts as 0 or 1).
bool editingPropertyLong(const MMU::CRcPtrConst<PARI::CParameter>& property, std::int32_t& value)
{
    if (property.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr variant = property->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (variant.isNull() || !variant->isScalar()) {
        return false;
    }
    value = variant->getLong();
    return true;
}

std::string editingParameterText(const PARI::ParameterPtr& parameter)
{
    const PARI::VariantConstPtr variant = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    return !variant.isNull() && variant->isString() ? variant->getString() : std::string();
}

// The characters of a lettering text one by one: a UTF-8 sequence (a lead byte and the
// continuation bytes after it), a character reference "&#" digits ";" (as the keyboard writes the
// euro sign) or a single byte.
std::vector<std::string> editingCharacters(const std::string& text)
{
    std::vector<std::string> characters;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at + 1;
        if (text.compare(at, 2, "&#") == 0) {
            std::size_t digits = at + 2;
            while (digits < text.size() && digits - at - 2 < 9 && text[digits] >= '0' && text[digits] <= '9') {
                ++digits;
            }
            if (digits > at + 2 && digits < text.size() && text[digits] == ';') {
                end = digits + 1;
            }
        } else if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0xC0) {
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
                ++end;
            }
        }
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    return characters;
}

bool editingInsideBox(const UEPI::CDesignRect& rect, std::int32_t width, std::int32_t height)
{
    return rect.left >= 0 && rect.right <= width && rect.top <= height && rect.bottom >= 0;
}

// Moves rect so that its left edge is x and its top edge y.
void editingPlaceTopLeft(UEPI::CDesignRect& rect, std::int32_t x, std::int32_t top)
{
    rect.offset(x - rect.left, top - rect.top);
}

// The path of the basting stitches round the designs (see addBastingStitches).
class CEditingBastingPath {
public:
    CEditingBastingPath(CUICEbyModelHoop& hoop, UEPI::CSimpleStitchIterator& stitches)
        : m_hoop(hoop), m_stitches(stitches)
    {
        m_hoop.getHoopSize(m_width, m_height);
    }

    void build(UEPI::CDesignRect outline)
    {
        outline.left -= kEditingBastingMargin;
        outline.right += kEditingBastingMargin;
        outline.bottom -= kEditingBastingMargin;
        outline.top += kEditingBastingMargin;
        wholeSteps(outline.left, outline.right);
        wholeSteps(outline.bottom, outline.top);
        if (outline.left <= 0) {
            outline.left = 1;
        }
        if (outline.right >= m_width) {
            outline.right = m_width - 1;
        }
        const std::int32_t middle = m_height / 2;
        std::int32_t x = outline.left;
        std::int32_t y = outline.bottom;
        bool started = false;
        if (inside(x, y)) {
            add(x, y);
            tieIn(x, y);
            started = true;
        }
        do { // left side, upwards
            y += kEditingBastingStep;
            if (inside(x, y)) {
                add(x, y);
                if (!started) {
                    tieIn(x, y);
                    started = true;
                }
            }
        } while (y < outline.top);
        do { // top side, to the right
            x = std::min(x + kEditingBastingStep, m_width - 1);
            if (inside(x, y)) {
                add(x, y);
            } else if (x <= outline.right) {
                addTowardsMiddle(x, y, middle, false);
            }
        } while (x < outline.right);
        do { // right side, downwards
            y -= kEditingBastingStep;
            if (inside(x, y)) {
                add(x, y);
            }
        } while (y > outline.bottom);
        do { // bottom side, to the left
            x -= kEditingBastingStep;
            if (inside(x, y)) {
                add(x, y);
                remember(x, y);
            } else if (x >= outline.left) {
                addTowardsMiddle(x, y, middle, true);
            }
        } while (x > outline.left);
        if (m_hasLast) {
            // A double stitch to end.
            add(m_lastX, m_lastY);
        }
    }

private:
    // Widens low..high to whole steps, centred on the range.
    static void wholeSteps(std::int32_t& low, std::int32_t& high)
    {
        const std::int32_t span = high - low + 1;
        const std::int32_t steps = span / kEditingBastingStep + 1;
        low += (span - steps * kEditingBastingStep) / 2;
        high = low + steps * kEditingBastingStep;
    }
    bool inside(std::int32_t x, std::int32_t y) { return m_hoop.isInsideHoop(x, y); }
    void add(std::int32_t x, std::int32_t y) { m_stitches.append(static_cast<float>(x), static_cast<float>(y), 0); }
    // The first point once more and a short run up and back, so that the thread holds.
    void tieIn(std::int32_t x, std::int32_t y)
    {
        add(x, y);
        add(x, y + 10);
        add(x, y + 20);
        add(x, y + 10);
    }
    void remember(std::int32_t x, std::int32_t y)
    {
        m_lastX = x;
        m_lastY = y;
        m_hasLast = true;
    }
    // A point outside the hoop moves towards the hoop's middle in y until it is inside; the
    // bottom side remembers what it added.
    void addTowardsMiddle(std::int32_t x, std::int32_t y, std::int32_t middle, bool rememberIt)
    {
        const std::int32_t d = y > middle ? -kEditingBastingSearchStep : kEditingBastingSearchStep;
        std::int32_t y2 = y + d;
        for (std::int32_t step = 0; step < kEditingBastingSearchSteps && !inside(x, y2); ++step) {
            y2 += d;
        }
        if (inside(x, y2)) {
            add(x, y2);
            if (rememberIt) {
                remember(x, y2);
            }
        }
    }

    CUICEbyModelHoop& m_hoop;
    UEPI::CSimpleStitchIterator& m_stitches;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_lastX = 0;
    std::int32_t m_lastY = 0;
    bool m_hasLast = false;
};

// The design has one stop layer, whose thread brand is brand.
bool editingOnlyThreadBrandIs(UEPI::IDesign* design, const char* brand)
{
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design->getStopLayerIterator(layers);
    if (layers.get() == nullptr || layers.get()->getCount() != 1) {
        return false;
    }
    UEPI::IStopLayer* layer = layers.get()->next();
    UEPI::IThreadData* thread = layer != nullptr ? layer->getThreadData() : nullptr;
    const char* own = thread != nullptr ? thread->getBrand() : nullptr;
    return own != nullptr && std::strcmp(own, brand) == 0;
}

// Where a copy goes (see cloneSelectedDesign): the offset from where it was made.
void editingPlaceCopy(CUICEbyCombinedDesign& owner, UEPI::IDesign* selected, UEPI::IDesign* copy,
                      const UEPI::CDesignRect& all, std::int32_t& dx, std::int32_t& dy)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    owner.getModelHoop()->getHoopSize(width, height);
    const UEPI::CDesignRect c = owner.getExtent(copy);
    dx = 0;
    dy = -c.getHeight();

    // The design before the selected one, and the one before that; with the whole combination
    // selected no design matches and they are the last two designs.
    UEPI::IDesign* previous = nullptr;
    UEPI::IDesign* beforePrevious = nullptr;
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    owner.getUepCombinedDesign()->getDesignIterator(designs);
    while (UEPI::IDesign* design = designs.get()->next()) {
        if (design == selected) {
            break;
        }
        beforePrevious = previous;
        previous = design;
    }
    if (previous != nullptr) {
        const UEPI::CDesignRect s = owner.getExtent(selected);
        const UEPI::CDesignRect p = owner.getExtent(previous);
        dx = s.left - p.left;
        dy = s.top - p.top;
        UEPI::CDesignRect moved = c;
        moved.offset(dx, dy);
        if (!editingInsideBox(moved, width, height) && beforePrevious != nullptr) {
            const UEPI::CDesignRect b = owner.getExtent(beforePrevious);
            dx = p.left - b.left;
            dy = p.top - b.top;
        }
    }

    UEPI::CDesignRect r = c;
    r.offset(dx, dy);
    if (r.right > width) { // below everything, on the left
        editingPlaceTopLeft(r, all.left, all.bottom);
    }
    if (r.left < 0) { // below everything, on the right
        editingPlaceTopLeft(r, all.right - (r.right - r.left), all.bottom);
    }
    if (r.top > height) { // right of everything, bottoms level
        editingPlaceTopLeft(r, all.right, all.bottom + (r.top - r.bottom));
    }
    if (r.bottom < 0) { // right of everything, tops level
        editingPlaceTopLeft(r, all.right, all.top);
    }
    if (editingInsideBox(r, width, height)) {
        dx = r.left - c.left;
        dy = r.top - c.top;
    } else {
        dx = 0;
        dy = 0;
    }
    if (dx == 0 && dy == 0) {
        dx = kEditingCloneFallbackStep;
        dy = -kEditingCloneFallbackStep;
    }
}

} // namespace

std::string CUICEbyCombinedDesign::missingLetters(const std::string& text, const std::string& characterSet)
{
    const std::vector<std::string> known = editingCharacters(characterSet);
    std::vector<std::string> missing;
    for (const std::string& character : editingCharacters(text)) {
        if (character != " " && std::find(known.begin(), known.end(), character) == known.end() &&
            std::find(missing.begin(), missing.end(), character) == missing.end()) {
            missing.push_back(character);
        }
    }
    std::string listed;
    for (const std::string& character : missing) {
        listed += (listed.empty() ? "" : " ") + character;
    }
    return listed;
}

UEPI::IDesign* CUICEbyCombinedDesign::loadDesign(bool replace, const SDDI::DeviceCatalogReaderPtr& reader,
                                                 const PCC::CatalogNodePtr& entry, std::int32_t flag)
{
    // The run mode cannot change while a design loads.
    const MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
    if (m_combined == nullptr) {
        return nullptr;
    }
    std::int32_t fontFile = 0;
    const bool lettering = !entry.isNull() &&
                           editingPropertyLong(entry->getProperty(kEditingIsFontFileProperty), fontFile) &&
                           fontFile > 0;
    UEPI::IDesign* design = nullptr;
    if (lettering) {
        const PARI::ParameterPtr text(new PARI::CParameter(
            kEditingFeatureStringParameter, PARI::VariantPtr(new PARI::CVariant(std::string())))); // see NOTE 1
        const std::int32_t box = fontFile == 2 ? kEditingLetteringBoxWide : kEditingLetteringBox;
        const PARI::ParameterConstPtr characters = entry->getProperty(kEditingCharactersProperty);
        const PARI::VariantConstPtr set = characters.isNull()
                                              ? PARI::VariantConstPtr()
                                              : characters->getValue(PARI::CParameter::eTemporaryLayer, true);
        std::string entered;
        for (;;) {
            const std::int32_t result = UICUtil::IUIWinMsgBox::show(box, "", text, nullptr);
            entered = editingParameterText(text);
            if (result != UICUtil::IUIWinMsgBox::kResultConfirmed || entered.empty()) {
                return nullptr;
            }
            // See NOTE 4.
            const std::string missing =
                set.isNull() || !set->isString() ? std::string() : missingLetters(entered, set->getString());
            if (missing.empty()) {
                break;
            }
            std::string refusal = UICUtil::CUIBitmapStreamFactory::languageText(kMissingLettersText);
            if (const std::string::size_type mark = refusal.find("%s"); mark != std::string::npos) {
                refusal.replace(mark, 2, missing);
            }
            UICUtil::IUIWinMsgBox::show(kEditingPlainBox, refusal.c_str(), PARI::ParameterPtr(), nullptr);
        }
        if (replace) {
            removeAllDesigns();
        }
        design = m_combined->loadAndAddLetteringDesign(reader.get(), entry, flag);
        if (design != nullptr && design->getLetteringData() != nullptr) {
            design->getLetteringData()->setText(entered.c_str());
        }
    } else {
        if (replace) {
            removeAllDesigns();
        }
        design = m_combined->loadAndAddDesign(reader.get(), entry, flag);
    }
    if (design == nullptr) {
        return nullptr;
    }
    CDesignEntry* combination = ensureDesignEntry(m_combined);
    std::vector<UEPI::IDesign*> added;
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    while (UEPI::IDesign* design = designs.get()->next()) {
        if (findDesignEntry(design) == nullptr) {
            ensureDesignEntry(design);
            added.push_back(design);
        }
    }
    // The new designs go together into the middle of the hoop.
    if (!added.empty() && m_hoop != nullptr && m_hoop->hasSelectedHoop()) {
        UEPI::CDesignRect extent = getExtent(added.front());
        for (UEPI::IDesign* design : added) {
            extent.unite(getExtent(design));
        }
        std::int32_t centreX = 0;
        std::int32_t centreY = 0;
        m_hoop->getHoopCentre(centreX, centreY);
        const std::int32_t dx = centreX - extent.getCenterX();
        const std::int32_t dy = centreY - extent.getCenterY();
        if (dx != 0 || dy != 0) {
            for (UEPI::IDesign* design : added) {
                editingMoveDesign(design, dx, dy);
                findDesignEntry(design)->refreshPosition();
            }
        }
    }
    combination->refreshPosition();
    setStopLayerMode(false);

    // A stone layer first: its first stitch is where the first stone goes, not a marker.
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design->getStopLayerIterator(layers);
    UEPI::IStopLayer* first = layers.get() != nullptr ? layers.get()->next() : nullptr;
    if (first != nullptr && isStoneLayerType(getStopLayerType(first))) {
        design->normalizeFirstStitch();
    }

    if (replace) {
        selectDesign(-1);
        selectHoopForDesign();
        setCurrentStitch(getFirstStitchOfStopLayer(0));
    } else {
        const std::int32_t last = getDesignCount() - 1;
        selectDesign(last);
        // Without a hoop model there is no hoop to outgrow (see NOTE 2).
        if (m_hoop != nullptr) {
            std::int32_t width = 0;
            std::int32_t height = 0;
            m_hoop->getHoopSize(width, height);
            const UEPI::CDesignRect all = getExtent(nullptr);
            if (all.getWidth() > width || all.getHeight() > height) {
                selectHoopForDesign();
                selectDesign(last);
                setCurrentStitch(getFirstStitchOfStopLayer(getFirstStopLayerIndexOfDesign(last)));
            }
        }
    }
    refreshModels(true);
    notifyDesignChanged(true, kReasonChanged);
    return design;
}

void CUICEbyCombinedDesign::cloneSelectedDesign()
{
    if (!canCloneSelectedDesign()) {
        return;
    }
    // The design selected when cloning began: the copy is placed relative to it (see NOTE 3).
    UEPI::IDesign* selected = getSelectedDesign();
    if (selected == nullptr) {
        return;
    }
    const UEPI::CDesignRect all = getExtent(nullptr);
    UEPI::IDesign* copy = m_combined->addCopy(selected->getId(), 0);
    if (copy == nullptr) {
        return;
    }
    setStopLayerMode(false);
    selectDesign(getDesignCount() - 1);
    refreshModels(true);
    CDesignEntry* copyEntry = ensureDesignEntry(copy);
    if (m_hoop != nullptr) {
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        editingPlaceCopy(*this, selected, copy, all, dx, dy);
        editingMoveDesign(copy, dx, dy);
    }
    copyEntry->refreshPosition();
    if (CDesignEntry* combination = findDesignEntry(m_combined)) {
        combination->refreshPosition();
    }
    notifyDesignChanged(true, kReasonChanged);
}

UEPI::IDesign* CUICEbyCombinedDesign::addDesignCopy(UEPI::IDesign* design)
{
    if (design == nullptr || m_combined == nullptr) {
        return nullptr;
    }
    UEPI::IDesign* copy = m_combined->addCopy(design->getId(), 0);
    if (copy == nullptr) {
        return nullptr;
    }
    ensureDesignEntry(copy)->refreshPosition();
    if (CDesignEntry* combination = findDesignEntry(m_combined)) {
        combination->refreshPosition();
    }
    refreshModels(true);
    return copy;
}

UEPI::IDesign* CUICEbyCombinedDesign::addDesignFromStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches,
                                                            std::int32_t position)
{
    if (m_combined == nullptr) {
        return nullptr;
    }
    UEPI::IDesign* design = m_combined->addDesign(stitches, position);
    if (design != nullptr) {
        ensureDesignEntry(design);
    }
    return design;
}

void CUICEbyCombinedDesign::removeAllDesigns()
{
    deleteDesignEntries();
    if (m_combined != nullptr) {
        m_combined->clear();
    }
    m_selectedDesign = -2;
    m_currentStopLayer = -1;
    m_currentStitch = -1;
    m_hoopFit = -1;
    m_borderRefStartOffsetX = 0;
    m_borderRefStartOffsetY = 0;
    m_borderRefEndOffsetX = 0;
    m_borderRefEndOffsetY = 0;
    notifyDesignChanged(true, kReasonChanged);
}

void CUICEbyCombinedDesign::removeDesign(UEPI::IDesign* design)
{
    if (design == nullptr || m_combined == nullptr) {
        return;
    }
    if (design == m_combined) {
        removeAllDesigns();
        return;
    }
    // The entry goes first: the design services delete the design with the call below.
    deleteDesignEntry(design);
    m_combined->removeDesign(design->getId());
    const std::int32_t next = std::max(m_selectedDesign - 1, 0);
    setStopLayerMode(false);
    selectDesign(next);
    refreshModels(true);
    notifyDesignChanged(true, kReasonChanged);
}

void CUICEbyCombinedDesign::removeDesignsByName(const char* name)
{
    if (name == nullptr || m_combined == nullptr) {
        return;
    }
    bool removed = true;
    while (removed) {
        removed = false;
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            if (editingNameIs(design, name) || editingOnlyThreadBrandIs(design, name)) {
                removeDesign(design);
                removed = true;
                break; // the walk starts again from the first design
            }
        }
    }
}

void CUICEbyCombinedDesign::removeBastingStitches()
{
    removeDesignsByName(kBastingStitchesName);
}

void CUICEbyCombinedDesign::deleteSelectedDesign()
{
    if (!canDeleteSelectedDesign()) {
        return;
    }
    if (UEPI::IDesign* selected = getSelectedDesign()) {
        std::int32_t result = UICUtil::IUIWinMsgBox::kResultCancelled;
        {
            const MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
            const GkScreen* screen = GkThing::GetScreen();
            const std::int32_t side = screen != nullptr && screen->Width() > 320 ? 140 : 120;
            const PARI::ParameterPtr picture = renderDesignBitmap(side, side, selected, true);
            result = UICUtil::IUIWinMsgBox::show(kEditingDeleteBox, "", picture, nullptr);
        }
        if (result == UICUtil::IUIWinMsgBox::kResultConfirmed) {
            removeDesign(selected);
        }
    }
    if (isEmpty()) {
        removeAllDesigns();
    }
}

void CUICEbyCombinedDesign::addBastingStitches(bool followHoopOutline)
{
    removeBastingStitches();
    if (m_combined == nullptr || m_hoop == nullptr) {
        return;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    if (followHoopOutline) {
        m_hoop->createHoopBastingStitches(stitches, kEditingBastingStep);
    } else {
        auto* path = new UEPI::CSimpleStitchIterator;
        stitches.setIterator(path);
        CEditingBastingPath(*m_hoop, *path).build(getExtent(nullptr));
    }
    // In front of all designs: the basting is stitched first.
    UEPI::IDesign* basting = m_combined->addDesign(stitches, -1);
    if (basting != nullptr) {
        basting->setName(kBastingStitchesName);
    }
    if (m_modelStopLayerMode != nullptr) {
        m_modelStopLayerMode->update();
    }
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(true);
    }
    refreshThreadModels();
    notifyDesignChanged(true, kReasonChanged);
}

void CUICEbyCombinedDesign::centerDesignInHoop(UEPI::IDesign* design)
{
    if (m_hoop == nullptr || !m_hoop->hasSelectedHoop() || m_combined == nullptr) {
        return;
    }
    const bool whole = design == nullptr || design == m_combined;
    UEPI::IDesign* target = whole ? m_combined : design;
    const UEPI::CDesignRect extent = getExtent(target);
    std::int32_t centreX = 0;
    std::int32_t centreY = 0;
    m_hoop->getHoopCentre(centreX, centreY);
    if (extent.getCenterX() != centreX || extent.getCenterY() != centreY) {
        editingMoveDesign(target, centreX - extent.getCenterX(), centreY - extent.getCenterY());
        if (whole) {
            for (CDesignEntry* entry : m_designEntries) {
                entry->refreshPosition();
            }
        } else if (CDesignEntry* entry = findDesignEntry(target)) {
            entry->refreshPosition();
        }
    }
    notifyDesignChanged(true, kReasonChanged);
}

void CUICEbyCombinedDesign::selectHoopForDesign()
{
    if (m_hoop == nullptr) {
        return;
    }
    if (m_hoop->isHoopAttached() && !s_hoopBySize) {
        m_hoop->selectHoop(m_hoop->getAttachedHoop(), true);
        centerDesignInHoop(nullptr);
        return;
    }
    std::int32_t model = 0;
    const std::int32_t largest = readLastLong(kEditingModelParameter, model) && model == 1 ? 3 : 4;
    const UEPI::CDesignRect extent = getExtent(nullptr);
    std::int32_t chosen = largest;
    for (std::int32_t index = 0; index <= largest; ++index) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        m_hoop->getHoopSizeByIndex(index, width, height);
        if (width > extent.getWidth() && height > extent.getHeight()) {
            chosen = index;
            break;
        }
    }
    m_hoop->selectHoop(chosen, true);
    centerDesignInHoop(nullptr);
    m_hoopFit = -1;
    if (!isDesignInsideHoop() && chosen + 1 <= largest) {
        m_hoop->selectHoop(chosen + 1, true);
        centerDesignInHoop(nullptr);
    }
}

void CUICEbyCombinedDesign::transformDesign(std::int32_t kind, float value, float secondValue)
{
    if (!isTransformationAllowed(kind) || m_combined == nullptr) {
        return;
    }
    std::int32_t insertBasting = 0;
    bool bastingFound = false;
    if (m_selectedDesign < 0 && readLastLong(kEditingInsertBastingParameter, insertBasting) && insertBasting == 2) {
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            bastingFound = bastingFound || editingIsBasting(design);
        }
    }
    if (bastingFound) {
        // The basting stitches stay where they are; every other design changes on its own.
        std::vector<CDesignEntry*> targets;
        UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
        m_combined->getDesignIterator(designs);
        while (UEPI::IDesign* design = designs.get()->next()) {
            CDesignEntry* entry = editingIsBasting(design) ? nullptr : findDesignEntry(design);
            if (entry != nullptr) {
                targets.push_back(entry);
            }
        }
        for (CDesignEntry* entry : targets) {
            entry->applyTransformation(kind, value, secondValue);
        }
    } else if (CDesignEntry* entry = findDesignEntry(getSelectedDesign())) {
        entry->applyTransformation(kind, value, secondValue);
    }
    if (m_redrawTimer != nullptr) {
        setArtisticView(false);
        m_redrawTimer->restart();
    }
}

void CUICEbyCombinedDesign::resetTransformation(UEPI::IDesign* design)
{
    if (CDesignEntry* entry = findDesignEntry(design)) {
        entry->reset();
    }
}

bool CUICEbyCombinedDesign::resequenceColorLayers()
{
    if (!canResequenceColorLayers() || !m_combined->optimizeColorSequence()) {
        return false;
    }
    deleteDesignEntries();
    m_selectedDesign = -1;
    m_currentStopLayer = -1;
    m_currentStitch = -1;
    m_hoopFit = -1;
    setStopLayerMode(false);
    selectDesign(-1);
    refreshModels(true);
    ensureDesignEntry(m_combined);
    UEPI::CIteratorAccess<UEPI::IDesignIterator*> designs;
    m_combined->getDesignIterator(designs);
    while (UEPI::IDesign* design = designs.get()->next()) {
        ensureDesignEntry(design);
    }
    for (CDesignEntry* entry : m_designEntries) {
        entry->refreshPosition();
    }
    notifyDesignChanged(true, kReasonChanged);
    return true;
}

void CUICEbyCombinedDesign::setStopLayerThread(UEPI::IStopLayer* stopLayer, UEPI::IThreadData* thread)
{
    UEPI::IThreadData* own = stopLayer != nullptr ? stopLayer->getThreadData() : nullptr;
    if (own == nullptr || thread == nullptr) {
        return;
    }
    // The colour, the brand and the code change; the thread's name stays.
    own->setBlue(thread->getBlue());
    own->setGreen(thread->getGreen());
    own->setRed(thread->getRed());
    own->setBrand(thread->getBrand());
    own->setNumber(thread->getNumber());
    if (m_modelStopLayerSelector != nullptr) {
        m_modelStopLayerSelector->onStopLayerChanged(true);
    }
    refreshThreadModels();
    notifyDesignChanged(false, kReasonThreadsChanged);
}

UEPI::IUepStopWorkCB* CUICEbyCombinedDesign::recalculateStitchData(UEPI::IUepProgressCB* progress)
{
    m_hoopFit = -1;
    return m_combined != nullptr ? m_combined->startRecalculation(progress) : nullptr;
}

void CUICEbyCombinedDesign::writeDesignData(const SDDI::DeviceCatalogWriterPtr& writer)
{
    if (m_combined != nullptr && !writer.isNull()) {
        m_combined->store(writer.get());
    }
}

} // namespace UICEby

// NOTE 1: the lettering's text is asked for in a text-entry box over KVD_FEATURE_STRING_VALUE,
// which starts empty; the box leaves what was entered in the parameter's TEMP layer. Nothing is
// loaded unless the box is confirmed with a text.
//
// NOTE 2: adding a design compares the combination with the size of the selected hoop. The
// embroidery sub-application always gives the combined design its hoop model; a combined design
// without one skips the comparison instead of reading a hoop that is not there.
//
// NOTE 3: the copy becomes the selected design before it is placed, but its place is reckoned
// from the design that was selected when cloning began (and from the design before that one):
// with the copy itself as the reference every copy would land on the fallback place.
//
// NOTE 4: a character the font has no glyph for would be stitched as a blank, or left out (the
// lettering's rule), so that "HUTÄ" in a font of capitals without umlauts came out as "HUT" with
// nothing said. The box names the characters the alphabet lacks, and the keyboard comes again with
// the text as it was typed, to be changed or cancelled.
