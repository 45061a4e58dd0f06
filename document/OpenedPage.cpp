// Opening a page from its file, and saving it back into its document.

#include "document/OpenedPage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "document/SpliceFragment.h"
#include "files/FileBytes.h"

namespace velliton {
namespace {

bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first;
    struct stat second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The reader takes no larger document, so none is read into memory whole.
std::string tooLarge()
{
    return "It is larger than the " + std::to_string(kMaxDocumentBytes >> 20) + " MB a page is read from.";
}

}  // namespace

DocumentRead ReadDocumentFile(const std::string &fileName)
{
    RegularFileRead file = ReadRegularFile(fileName, kMaxDocumentBytes);
    switch (file.status) {
    case RegularFileRead::Status::Read:
        return {true, std::move(file.bytes), {}};
    case RegularFileRead::Status::Folder:
        return {false, {}, "It is a folder, not a file."};
    case RegularFileRead::Status::NotRegular:
        return {false, {}, "It is not a regular file."};
    case RegularFileRead::Status::TooLarge:
        return {false, {}, tooLarge()};
    case RegularFileRead::Status::Failed:
        break;
    }
    return {false, {}, std::strerror(file.error)};
}

OpenResult OpenPageFile(const std::string &fileName, BrokenTexts broken)
{
    DocumentRead file = ReadDocumentFile(fileName);
    if (!file.read)
        return {std::nullopt, file.error};
    PageReadResult read = ReadPageText(file.bytes, broken);
    if (!read.page)
        return {std::nullopt, read.error, read.takenAsWritten};
    return {OpenedPage{fileName, std::move(file.bytes), std::move(*read.page)}, {}};
}

ContentMatch MatchPanelContents(const std::vector<std::string> &oldTitles, const PanelContents &oldContents,
                                const std::vector<std::string> &newTitles)
{
    const auto contentOf = [&oldContents](std::size_t old) {
        return old < oldContents.size() ? oldContents[old] : std::nullopt;
    };
    // The same titles keep every content where it is, as the index would
    // find it, with no index to build: the common case of a save.
    if (newTitles == oldTitles) {
        ContentMatch same;
        same.contents.reserve(newTitles.size());
        for (std::size_t i = 0; i < newTitles.size(); ++i)
            same.contents.push_back(contentOf(i));
        return same;
    }
    // By title, the first old place holding it that no new title took yet,
    // each place linked to the next one with the same title: every new
    // title finds its own in one look.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::unordered_map<std::string_view, std::size_t> firstFree;
    firstFree.reserve(oldTitles.size());
    std::vector<std::size_t> nextSame(oldTitles.size(), kNone);
    for (std::size_t old = oldTitles.size(); old-- > 0;) {
        const auto [place, added] = firstFree.try_emplace(oldTitles[old], old);
        if (!added) {
            nextSame[old] = place->second;
            place->second = old;
        }
    }

    std::vector<bool> taken(oldTitles.size(), false);
    std::vector<std::size_t> source(newTitles.size(), kNone);
    for (std::size_t i = 0; i < newTitles.size(); ++i) {
        const auto place = firstFree.find(newTitles[i]);
        if (place == firstFree.end() || place->second == kNone)
            continue;
        source[i] = place->second;
        taken[source[i]] = true;
        place->second = nextSame[source[i]];
    }
    for (std::size_t i = 0; i < newTitles.size() && i < oldTitles.size(); ++i) {
        if (source[i] == kNone && !taken[i]) {
            taken[i] = true;
            source[i] = i;
        }
    }

    ContentMatch match;
    match.contents.reserve(newTitles.size());
    for (const std::size_t old : source)
        match.contents.push_back(old == kNone ? std::nullopt : contentOf(old));
    for (std::size_t old = 0; old < oldTitles.size(); ++old)
        if (!taken[old] && contentOf(old))
            match.dropped.push_back(oldTitles[old]);
    return match;
}

ContentMatch KeepPanelContents(const ReadPage &page, PageMarkup markup, const std::vector<std::string> &titles)
{
    ContentMatch match = MatchPanelContents(page.titles, page.contents, titles);
    if (markup == PageMarkup::Classic)
        return match;
    for (std::size_t i = 0; i < match.contents.size(); ++i) {
        if (match.contents[i] && match.contents[i]->scriptExpression) {
            match.expressions.push_back(titles[i]);
            match.contents[i].reset();
        }
    }
    return match;
}

namespace {

// The document as the save composes it, from the opened one and the
// target's bytes under its lock: refused when the opened file changed since.
template <typename Splice>
LockedWrite composeDocument(const OpenedPage &opened, const std::string &targetName, const std::string *current,
                            const Splice &splice)
{
    // Only a save into the opened file can write over another program's
    // changes to it; another file gets the document as opened, whatever
    // became of the opened one meanwhile.
    if (current && sameFile(targetName, opened.fileName) && *current != opened.document)
        return {std::nullopt, kDocumentChanged};
    return {splice(), {}};
}

// Saves what compose makes. Where fragment is given (the fragment as it is
// put in), the opened document is then changed in place to the saved one,
// without a copy of the whole document kept meanwhile.
template <typename Compose>
SaveOutcome savePageInto(OpenedPage &opened, const AskFileName &askFileName, const Compose &compose,
                         const std::string *fragment = nullptr)
{
    const std::optional<std::string> fileName = askFileName();
    if (!fileName)
        return {SaveOutcome::Status::Cancelled, {}, {}};
    std::string saved;
    const FileWriteResult result = WriteFileKeepingOld(*fileName, [&](const std::string *current) {
        LockedWrite made = compose(*fileName, current);
        if (made.bytes) {
            // A document the reader would refuse could not be opened again.
            if (const std::string error = DocumentLimitError(*made.bytes); !error.empty())
                return LockedWrite{std::nullopt, NotReadableAgain(error)};
            if (!fragment)
                saved = *made.bytes;
        }
        return made;
    });
    if (!result.written)
        return {SaveOutcome::Status::Failed, *fileName, result.error, result.oldFileDamaged, result.changedElsewhere};

    // The host's bytes around the fragment are as they were; only its length changed.
    if (fragment) {
        const std::size_t before = opened.document.size();
        const std::size_t offset = std::min(opened.page.place.offset, before);
        opened.document.replace(offset, std::min(opened.page.place.length, before - offset), *fragment);
        opened.page.place.length = opened.document.size() - (before - opened.page.place.length);
    } else {
        opened.page.place.length = saved.size() - (opened.document.size() - opened.page.place.length);
        opened.document = std::move(saved);
    }
    opened.fileName = *fileName;
    return {SaveOutcome::Status::Saved, *fileName, {}};
}

}  // namespace

LockedWrite ComposeDocument(const OpenedPage &opened, std::string_view pageText, const std::string &targetName,
                            const std::string *current)
{
    return composeDocument(opened, targetName, current,
                           [&] { return SpliceFragment(opened.document, opened.page.place, pageText); });
}

LockedWrite ComposeDocument(const OpenedPage &opened, const FragmentWrite &fragment, const std::string &targetName,
                            const std::string *current)
{
    return composeDocument(opened, targetName, current,
                           [&] { return ReplaceFragment(opened.document, opened.page.place, fragment.fragment); });
}

SaveOutcome SavePageInto(OpenedPage &opened, std::string_view pageText, const AskFileName &askFileName)
{
    return savePageInto(opened, askFileName, [&](const std::string &fileName, const std::string *current) {
        return ComposeDocument(opened, pageText, fileName, current);
    });
}

SaveOutcome SavePageInto(OpenedPage &opened, const FragmentWrite &fragment, const AskFileName &askFileName)
{
    const std::size_t readLength = opened.page.place.length;
    SaveOutcome outcome = savePageInto(
        opened, askFileName,
        [&](const std::string &fileName, const std::string *current) {
            return ComposeDocument(opened, fragment, fileName, current);
        },
        &fragment.fragment);
    if (outcome.status != SaveOutcome::Status::Saved)
        return outcome;
    // Values rewritten in place move the places after them; only what they
    // cannot say takes a new read.
    const std::size_t savedLength = opened.page.place.length;
    bool followed = false;
    if (fragment.rewrites) {
        std::size_t length = readLength;
        for (const ValueRewrite &rewrite : *fragment.rewrites)
            length = length - rewrite.place.length + rewrite.length;
        opened.page.place.length = readLength;
        followed = length == savedLength && FollowRewrites(opened.page, opened.document, *fragment.rewrites);
    }
    if (!followed) {
        opened.page.place.length = savedLength;
        PageReadResult again = ReadPageText(opened.document);
        if (again.page)
            opened.page = std::move(*again.page);
    }
    return outcome;
}

}  // namespace velliton
