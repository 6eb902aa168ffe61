#include "persistence/PCC/CCatalogFolder.h"

#include "framework/BTI/CMutexGuard.h"
#include "framework/MMU/PooledClassDefinition.h"
#include "framework/OSSI/IOSServiceMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "persistence/PCC/ICatalogVisitor.h"
#include "persistence/PCC/IChildNodeFactory.h"
#include "persistence/PCC/IConstCatalogVisitor.h"
#include "serialisation/SERI/AddSimple.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

namespace PCC {

MMU_DEFINE_PAGED_POOLED_CLASS(CCatalogFolder, __LINE__)

namespace {

// Guards the decision that ends a folder: its last reference and the last of its children's links
// can be released on two threads at once, and exactly one of them may delete it. Held for the
// counts alone, never while a destructor runs.
std::mutex g_folderEndLock;

bool isLessByName(const CCatalogNode* a, const CCatalogNode* b)
{
    const std::string& left = a->getNodeName();
    const std::string& right = b->getNodeName();
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto l = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(left[i])));
        const auto r = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(right[i])));
        if (l != r) {
            return l < r;
        }
    }
    return left.size() < right.size();
}

// A node without the property comes before one with it.
bool isLessByProperty(const CCatalogNode* a, const CCatalogNode* b, std::int32_t propertyId)
{
    const PARI::ParameterConstPtr right = b->getProperty(propertyId);
    if (right.isNull()) {
        return false;
    }
    const PARI::ParameterConstPtr left = a->getProperty(propertyId);
    if (left.isNull()) {
        return true;
    }
    return left->isLess(*right);
}

} // namespace

CCatalogFolder::CCatalogConstIterator::CCatalogConstIterator(const CCatalogConstIterator& other)
    : m_nodes(other.m_nodes), m_next(other.m_next)
{
    for (CCatalogNode* node : m_nodes) {
        node->addRef();
    }
}

CCatalogFolder::CCatalogConstIterator::CCatalogConstIterator(CCatalogConstIterator&& other) noexcept
    : m_nodes(std::move(other.m_nodes)), m_next(other.m_next)
{
    other.m_nodes.clear();
    other.m_next = 0;
}

CCatalogFolder::CCatalogConstIterator&
CCatalogFolder::CCatalogConstIterator::operator=(const CCatalogConstIterator& other)
{
    if (this != &other) {
        // References on the new list first: it may share nodes with the old one.
        for (CCatalogNode* node : other.m_nodes) {
            node->addRef();
        }
        releaseAll();
        m_nodes = other.m_nodes;
        m_next = other.m_next;
    }
    return *this;
}

CCatalogFolder::CCatalogConstIterator&
CCatalogFolder::CCatalogConstIterator::operator=(CCatalogConstIterator&& other) noexcept
{
    if (this != &other) {
        releaseAll();
        m_nodes = std::move(other.m_nodes);
        m_next = other.m_next;
        other.m_nodes.clear();
        other.m_next = 0;
    }
    return *this;
}

CCatalogFolder::CCatalogConstIterator::~CCatalogConstIterator()
{
    releaseAll();
}

void CCatalogFolder::CCatalogConstIterator::releaseAll()
{
    std::vector<CCatalogNode*> nodes;
    nodes.swap(m_nodes);
    m_next = 0;
    for (CCatalogNode* node : nodes) {
        node->release();
    }
}

CCatalogFolder::CCatalogFolder(const std::string& name, CCatalogFolder* parent,
                               std::unique_ptr<IChildNodeFactory> factory)
    : CCatalogNode(name, parent)
{
    setFactory(std::move(factory));
}

CCatalogFolder::~CCatalogFolder()
{
    TCSI_ASSERT(m_childLinks == 0);
}

void CCatalogFolder::setFactory(std::unique_ptr<IChildNodeFactory> factory)
{
    TCSI_ASSERT(factory != nullptr);
    m_factory = std::move(factory);
    m_factory->setFolder(this);
}

void CCatalogFolder::serialize(SERI::ISerContext& context)
{
    CCatalogNode::serialize(context);
    std::uint16_t folderId = getObjectId();
    SERI::addSimple(context, "FolderId", folderId);
    setObjectId(folderId);
}

void CCatalogFolder::accept(ICatalogVisitor* visitor)
{
    TCSI_ASSERT(visitor != nullptr);
    TCSI_ASSERT(getRefCount() != 0);
    visitor->visitFolder(CatalogFolderPtr(this));
}

void CCatalogFolder::accept(IConstCatalogVisitor* visitor) const
{
    TCSI_ASSERT(visitor != nullptr);
    // The visitor's counted pointer would delete a node that nobody holds.
    TCSI_ASSERT(getRefCount() != 0);
    visitor->visitFolder(CatalogFolderConstPtr(this));
}

CatalogNodePtr CCatalogFolder::findNode(const std::string& path)
{
    CatalogNodePtr result;
    findNode(path, result);
    return result;
}

void CCatalogFolder::findNode(const std::string& path, CatalogNodePtr& result)
{
    BTI::CMutexGuard lock(m_factory->getMutex());
    const std::size_t separator = path.find('/');
    const CatalogNodePtr child = findChild(path.substr(0, separator));
    if (child.isNull() || child->isEntry() || separator == std::string::npos) {
        result = child;
        return;
    }
    // Still under this folder's lock: locks are taken top-down.
    child->findNode(path.substr(separator + 1), result);
}

void CCatalogFolder::addChildLink()
{
    std::lock_guard lock(g_folderEndLock);
    const std::uint16_t count = OSSI::incrementCounter(&m_childLinks);
    TCSI_ASSERT(count != 0);
}

void CCatalogFolder::onLastReferenceReleased()
{
    {
        std::unique_lock lock(g_folderEndLock);
        if (m_childLinks == 0) {
            lock.unlock();
            delete this;
            return;
        }
        // Children still name the folder: it ends with the last of their links. A link of its own
        // keeps it while the factory lets go of the children, each of which may release its link.
        m_unreferenced = true;
        OSSI::incrementCounter(&m_childLinks);
    }
    m_factory->clearChildren();
    releaseChildLink();
}

void CCatalogFolder::releaseChildLink()
{
    bool ends = false;
    {
        std::lock_guard lock(g_folderEndLock);
        const std::uint16_t count = OSSI::decrementCounter(&m_childLinks);
        TCSI_ASSERT(count != 0xFFFF);
        // Only once the last reference has been handled here: a release on another thread that
        // has brought the count to 0 but not yet reached onLastReferenceReleased ends it there.
        ends = count == 0 && m_unreferenced && getRefCount() == 0;
    }
    if (ends) {
        delete this;
    }
}

CatalogNodePtr CCatalogFolder::findChild(const std::string& name) const
{
    BTI::CMutexGuard lock(m_factory->getMutex());
    for (const CatalogNodePtr& child : m_factory->getChildren()) {
        if (child->getNodeName() == name) {
            return child;
        }
    }
    return CatalogNodePtr();
}

CCatalogFolder::CCatalogConstIterator CCatalogFolder::getIterator(std::int32_t propertyId, bool ascending) const
{
    CCatalogConstIterator iterator;
    BTI::CMutexGuard lock(m_factory->getMutex());
    const IChildNodeFactory::NodeList& children = m_factory->getChildren();
    iterator.m_nodes.reserve(children.size());
    for (const CatalogNodePtr& child : children) {
        child->addRef();
        iterator.m_nodes.push_back(child.get());
    }
    const bool storedOrder = propertyId == kAllProperties || (propertyId == kPropertyNodeIndex && ascending);
    if (!storedOrder) {
        auto less = [propertyId](const CCatalogNode* a, const CCatalogNode* b) {
            return propertyId == kPropertyNodeName ? isLessByName(a, b) : isLessByProperty(a, b, propertyId);
        };
        if (ascending) {
            std::sort(iterator.m_nodes.begin(), iterator.m_nodes.end(), less);
        } else {
            std::sort(iterator.m_nodes.begin(), iterator.m_nodes.end(),
                      [&less](const CCatalogNode* a, const CCatalogNode* b) { return less(b, a); });
        }
    }
    return iterator;
}

CatalogNodePtr CCatalogFolder::getNext(CCatalogConstIterator& iterator) const
{
    BTI::CMutexGuard lock(m_factory->getMutex());
    if (!hasNext(iterator)) {
        return CatalogNodePtr();
    }
    return CatalogNodePtr(iterator.m_nodes[iterator.m_next++]);
}

void CCatalogFolder::getChildren(std::int32_t propertyId, bool ascending, NodeList& result) const
{
    result.clear();
    CCatalogConstIterator iterator = getIterator(propertyId, ascending);
    result.reserve(iterator.m_nodes.size());
    for (CCatalogNode* node : iterator.m_nodes) {
        result.emplace_back(node);
    }
}

bool CCatalogFolder::hasSubFolders() const
{
    BTI::CMutexGuard lock(m_factory->getMutex());
    const IChildNodeFactory::NodeList& children = m_factory->getChildren();
    return std::any_of(children.begin(), children.end(), [](const CatalogNodePtr& child) { return !child->isEntry(); });
}

} // namespace PCC
