#pragma once
// The screens of the generated windows as the builder takes them: at a window's first open the
// library reads the window's files (data/screens/<WindowClass>/*.scr of the factory data set),
// puts each `file` row's table and each component use in its place, and binds every name: `W:`
// names to the window's name table, `P:` parameters by name or id, message classes, and node
// references (dotted keys and window-wide `name X`) to nodes of the expanded tree. It keeps the
// result for every later open. A window whose screens do not load is traced at Error with file,
// line and column of each fault and builds an empty background root; the machine runs on.
// A window's files can be read ahead on a thread of the library's own (`preload`), while the
// machine starts, so that its first open does not wait for them.
// Thread: the UI thread only, except `preload` (any thread). The process's library lives until the
// end of the process; tests make their own over a folder of their own.
#include "ui/UICTalix0/CScreenLayout.h"
#include "ui/UICTalix0/CScreenName.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class GkThing;

namespace UIF {
class CUIFWidget;
} // namespace UIF

namespace UICI {
class IUIWinAdapter;
} // namespace UICI

namespace UICTalix0 {

class CScreenLibrary {
public:
    // One table as it is used in the tree: a layout (a file, or one use of a component) with its
    // names bound. Indices follow the layout's own vectors.
    struct CPart {
        const CScreenLayout* layout = nullptr;
        std::vector<std::int32_t> nodes;                 // layout node -> tree node (-1: not in the tree)
        std::vector<std::int32_t> refs;                  // layout reference -> tree node
        std::vector<std::int32_t> callNames;             // layout call -> name-table index (W: calls), else -1
        std::vector<std::int32_t> callParams;            // layout call -> parameter id (P: calls), else -1
        std::vector<std::vector<std::string>> callTexts; // layout call -> its arguments as texts
        bool repeated = false; // another part shows a table of the same file (a component used again)
    };
    // One widget of the tree, in pre-order (the root first).
    struct CNode {
        std::int32_t part = 0;
        std::int32_t node = 0;    // index into the part's layout nodes
        std::int32_t parent = -1; // tree node; -1 for the root
        // A `file` or component row gives the rectangle of the table it brings in.
        bool useRect = false;
        CScreenRect rect;
    };
    // A window's screens, loaded and bound.
    class CWindow {
    public:
        ScreenForm form() const { return m_form; }
        bool picturesShared() const { return m_picturesShared; }
        // The window's picture table (the top file's `picture` lines under `pictures table`), in
        // its order; empty without one.
        const std::vector<CScreenPicture>& pictureTable() const { return m_pictureTable; }
        const std::vector<CNode>& nodes() const { return m_nodes; }
        const std::vector<CPart>& parts() const { return m_parts; }
        const CScreenNode& layoutNode(const CNode& node) const;
        // The header's picture line of the name (the node's own file first), or null.
        const CScreenPicture* findPicture(const CPart& part, const std::string& name) const;
        // The same for the name of a look's picture item, found when the window was read where
        // the item belongs to the part's own file.
        const CScreenPicture* findItemPicture(const CPart& part, const CScreenLookItem& item) const;
        // The named look (the part's own file first), or null.
        const CScreenLook* findLook(const CPart& part, const std::string& name) const;

    private:
        friend class CScreenLibrary;
        // Fills the window's indexes of pictures and named looks: each name's first in the order
        // of the files.
        void indexNames();
        // The picture line of the name as the file sees it (its own first), or null.
        const CScreenPicture* findPictureOf(const CScreenLayout& layout, const std::string& name) const;
        // The named look as the file sees it (its own first), or null.
        const CScreenLook* findLookOf(const CScreenLayout& layout, const std::string& name) const;

        ScreenForm m_form = ScreenForm::unset;
        bool m_picturesShared = false;
        std::vector<CScreenPicture> m_pictureTable;
        std::vector<std::unique_ptr<const CScreenLayout>> m_layouts;
        std::vector<CPart> m_parts;
        std::vector<CNode> m_nodes;
        std::map<std::string, std::int32_t, std::less<>> m_names; // `name X` -> tree node
        std::unordered_map<std::string, const CScreenPicture*> m_pictureIndex;
        std::unordered_map<std::string, const CScreenLook*> m_lookIndex;
        // Each picture item of the files' looks with its file and the picture line that file
        // finds, by the item's address (a sorted table: the program's memory stands close to its
        // notice threshold).
    };

    // The most widgets one window's tree may have, and how deep files and components may nest.
    static constexpr std::size_t kMaxNodes = 20000;
    static constexpr int kMaxNesting = 16;

    // Reads the windows' folders below `folder` (a folder per window class).
    explicit CScreenLibrary(std::string folder);
    ~CScreenLibrary();
    CScreenLibrary(const CScreenLibrary&) = delete;
    CScreenLibrary& operator=(const CScreenLibrary&) = delete;

    // The process's library over the factory data set's "screens" folder.
    static CScreenLibrary& instance();

    // Queues the reading and binding of the window's screens on the library's thread of reads
    // ahead, which reads one window after another in the order asked; the first load of the class
    // takes the result, waiting for its end when it is not there yet. Only the entries of the
    // names table are used there, never a window's objects; the checks that make a message
    // class's creator or an action are left to that load, on its thread. Does nothing for a class
    // that is loaded or being read.
    void preload(const std::string& windowClass, const CScreenNames& names);

    // The window's screens, read and bound at the first call for the class; null (traced once, at
    // the first call) when they do not load.
    const CWindow* load(const std::string& windowClass, const CScreenNames& names);

    // A new tree of the window's screens built for the adapter (content form), or, when they do
    // not load, an empty root with the "_background" style of the window manager's size. The
    // caller owns the tree.
    UIF::CUIFWidget* build(const std::string& windowClass, const CScreenNames& names, UICI::IUIWinAdapter& adapter);
    // The in-place form: while `root` is null, builds the tree, keeps it in `root`, centres it on
    // the parent and adds it there (drawing requested) and answers true; while `root` is set it
    // changes nothing and answers false (the window then redraws or does nothing).
    bool buildInPlace(const std::string& windowClass, const CScreenNames& names, UICI::IUIWinAdapter& adapter,
                      GkThing& parent, UIF::CUIFWidget*& root);

private:
    class CLoader;
    struct CDeferredCheck;
    struct CReadAhead;

    std::string m_folder;
    std::map<std::string, std::unique_ptr<CWindow>, std::less<>> m_windows; // null: did not load
    std::unique_ptr<CReadAhead> m_readAhead;                                // the preloads, guarded by their own lock
};

} // namespace UICTalix0
