// Feeds arbitrary bytes to the readers of the application trees: the older
// API's reader and the newer API's group, level and tree readers. The first
// byte picks the reader ('A' to 'D', with noTip for the newer readers when
// its bit 4 is set, as in 'Q' to 'T'); the rest is one entry or an array of
// entries, each read as a top-level entry. Every input is read twice, the
// second time against the applications of the first read as the stored
// ones, the way the workbench compares a reply with the previous session.
// Besides crashes and sanitizer reports it checks the tree's promises:
// - each child lies under its group: its parent id is the group's code and
//   its sort key starts with the group's;
// - a group has news exactly when one of its children has;
// - with noTip no entry of the tree shows a tip or news;
// - the level reader gives each child group the next level;
// - the descendant lists walk the whole tree.
#include "CApplicationData.h"
#include "CApplicationDataNew.h"
#include "CJsonText.h"
#include "FuzzCheck.h"

#include <functional>

namespace {

using FuzzCheck::require;

enum class Reader { Old, Group, Level, Tree };

const qint16 kTopLevel = 1;

template <class R>
void checkTree(const R &group, Reader reader, bool noTip)
{
    bool childNews = false;
    for (const R &child : group.children) {
        require(child.parentId == group.appCode, "child under another parent", child.appCode);
        require(child.sortKey.startsWith(group.sortKey), "child sorts outside its group", child.sortKey);
        if (reader == Reader::Level && !child.children.isEmpty())
            require(child.pcLevel == static_cast<qint16>(group.pcLevel + 1), "child group skips a level",
                    child.appCode);
        childNews = childNews || child.hasNewRemind;
        checkTree(child, reader, noTip);
    }
    if (noTip)
        require(!group.isTip && !group.hasNewRemind, "tip shown although none may be", group.appCode);
    else if (!group.children.isEmpty())
        require(group.hasNewRemind == childNews, "group news differs from its children's", group.appCode);
}

template <class R>
void checkDescendants(const R &entry)
{
    const QList<R> all = entry.allDescendants();
    require(entry.descendantCodes().size() == all.size(), "descendant codes miss entries", entry.appCode);
    const auto map = entry.descendantMap();
    for (const R &descendant : all)
        require(map.contains(descendant.appCode), "descendant map misses a code", descendant.appCode);
}

template <class R>
void storeTree(const R &entry, typename R::AppMap &stored)
{
    stored.insert(entry.appCode, entry);
    for (const R &descendant : entry.allDescendants())
        stored.insert(descendant.appCode, descendant);
}

template <class R>
using ReadEntry = std::function<void(R &, const Json::Value &)>;

// Reads every entry twice: first with nothing stored, then against what the
// first read gave.
template <class R>
void readEntries(const Json::Value &root, Reader reader, bool noTip, const ReadEntry<R> &read)
{
    typename R::AppMap stored;
    for (int pass = 0; pass < 2; ++pass) {
        typename R::AppMap next;
        auto readOne = [&](const Json::Value &element) {
            R entry;
            entry.setStoredApps(stored);
            read(entry, element);
            checkTree(entry, reader, noTip);
            if (reader == Reader::Level && !entry.children.isEmpty())
                require(entry.pcLevel == kTopLevel, "top group not at the level asked for", entry.appCode);
            if (pass == 0) {
                checkDescendants(entry);
                storeTree(entry, next);
            }
        };
        if (root.isArray()) {
            for (const Json::Value &element : root)
                readOne(element);
        } else {
            readOne(root);
        }
        stored = next;
    }
}

void readOld(const Json::Value &root)
{
    readEntries<CApplicationData>(root, Reader::Old, false, [](CApplicationData &entry, const Json::Value &element) {
        entry.parseAppJson(QString(), element);
    });
}

void readNew(const Json::Value &root, Reader reader, bool noTip)
{
    readEntries<CApplicationDataNew>(
        root, reader, noTip, [reader, noTip](CApplicationDataNew &entry, const Json::Value &element) {
            switch (reader) {
            case Reader::Level:
                entry.parseAppGroupLevelJson(kTopLevel, QString(), element, noTip);
                break;
            case Reader::Tree:
                entry.parseAppGroupTreeJson(QString(), element, noTip);
                break;
            default:
                entry.parseAppGroupJson(QString(), element, noTip);
                break;
            }
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Json::Value root;
    if (!CJsonText::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, int(size - 1)), root))
        return 0;
    const bool noTip = data[0] & 0x10;
    switch ((data[0] - 'A') & 3) {
    case 0:
        readOld(root);
        break;
    case 1:
        readNew(root, Reader::Group, noTip);
        break;
    case 2:
        readNew(root, Reader::Level, noTip);
        break;
    default:
        readNew(root, Reader::Tree, noTip);
        break;
    }
    return 0;
}
