#pragma once
// Presents one host folder of a host-folder device as the children of a catalog folder: every
// file is an entry of the file's size and every sub-folder a folder with a factory of its own; in
// designs mode only EXP and DST files are entries, each carrying the bytes of its colour file
// (".inf") as property EBY_DESIGN_COLOR_INFORMATION and those of its bitmap (".bmp", behind the
// prefix "bmp") as KVD_THUMBNAIL, read from the side file when a client first asks for it. Every
// listing reads the host folder again and makes new nodes, so a listing always shows the folder as
// it is. Host files are reached through the file-access
// factory by machine paths; names given by clients must be plain (see SDDWin32Support.h).
// Thread: any, under the factory's lock. Owned by its catalog folder.
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/IChildNodeFactory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace SDDWin32 {

class CWin32FsNodeFactory : public PCC::IChildNodeFactory {
public:
    // The folder's machine path ("PC_CARD", "PC_CARD\sub"). maxEntries is the most host entries
    // one listing reads and the most children the folder holds; a listing of a larger folder shows
    // the first ones the host enumerates and reports the cut as a data error (see NOTE 2 in the
    // .cpp). Its sub-folders keep the same bound; tests give a smaller one.
    CWin32FsNodeFactory(std::string path, bool designsMode, std::size_t maxEntries = PCC::CCatalogFolder::kMaxChildren);
    ~CWin32FsNodeFactory() override;

    // As createEntry(name). A design (".exp") keeps its colour information and its thumbnail
    // (properties 79 and 44, when they hold bytes) in the side files of its base name with ".inf"
    // and ".bmp", as the backups do: the thumbnail without its 3-byte "bmp" prefix. Any other
    // property, and those of other entries, are not kept (Info trace).
    PCC::CatalogEntryPtr createEntry(const std::string& name, const PARI::IParameterSet& properties) override;
    // A new entry of the folder; its host file is made by the first writer. Empty for a name that
    // is no stick name, in designs mode for a name that is no design's (a side file's included),
    // and when the folder holds the most children it can (Error trace).
    PCC::CatalogEntryPtr createEntry(const std::string& name) override;
    // Makes the host folder and a catalog folder for it; empty when the host folder cannot be made
    // (it exists, or the name is no stick name) or the folder holds the most children it can.
    PCC::CatalogFolderPtr createFolder(const std::string& name) override;
    // Reads the host folder and answers its children in the enumerator's order, at most the
    // factory's bound of them.
    const NodeList& getChildren() override;
    // In designs mode: a design's colour information (79) and thumbnail (44), or both for
    // kAllProperties, from the side files of its base name that the last listing found.
    void updateProperty(const PCC::CCatalogNode& node, PARI::CRwParamSet& properties, std::int32_t id) override;
    void clearChildren() override;
    // Deletes the host file; false when it cannot. In designs mode a design's side files go with it
    // once no design of their base name is left.
    bool removeEntry(const std::string& name) override;
    // Renames the host file of an entry (never replacing a file of the new name); in designs mode a
    // design's side files follow it. False for a folder, a name that is not plain (in designs mode:
    // no design's), or a host rename that fails.
    bool renameNode(PCC::CCatalogNode& node, const std::string& name) override;
    // Removes the host folder, which must be empty; false when it cannot.
    bool removeFolder(const std::string& name) override;
    // Nothing to store: the host folder is the catalog.
    bool commit() override { return true; }

    const std::string& getPath() const { return m_path; }
    std::size_t getMaxEntries() const { return m_maxEntries; }
    bool isDesignsMode() const { return m_designsMode; }

    // An EXP or DST file's name (letter case ignored): what a folder in designs mode lists.
    static bool isDesignFile(const std::string& name);
    // A name that a stick's file or folder can have: plain (SDDI::isPlainName) and without "*" or
    // "?", which a stick's file system cannot hold and the file-access layer reads as wildcards.
    static bool isStickName(const std::string& name);

private:
    void readFolder();
    // Reports a listing cut at the bound: once, until a listing of the folder is whole again.
    void reportCut();
    // False, with an Error trace, when the folder holds the most children it can.
    bool hasRoom(const std::string& name, const char* operation) const;
    // False, with an Error trace, for a name that is no stick name, and in designs mode for a name
    // that is no design's.
    bool acceptShownName(const std::string& name, const char* operation) const;
    // Reads the design's side file, a file of the folder as listed (rose.exp has rose.inf and
    // rose.bmp), into the property of the set, the bytes after the prefix; nothing when the file is
    // empty, too long or gone.
    void readSideFile(PARI::CRwParamSet& properties, const std::string& fileName, std::uint16_t id,
                      const std::string& prefix) const;
    // Writes the bytes of the property after the first skip ones into the file, when it holds
    // more than skip bytes; whether the file was written.
    static bool writeSideFile(const PARI::IParameterSet& properties, std::uint16_t id, const std::string& path,
                              std::size_t skip);

    const std::string m_path;
    const bool m_designsMode;
    const std::size_t m_maxEntries;
    bool m_cutReported = false;
    // Nodes made by createEntry and createFolder since the last listing, which drops them.
    NodeList m_loaded;
    NodeList m_listed;
    // The files of the last listing that are no designs, by their upper-cased names: the side files.
    std::unordered_map<std::string, std::string> m_sideFiles;
};

} // namespace SDDWin32
