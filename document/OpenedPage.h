#pragma once

// A page opened from a file, and what saving it back takes: each panel's
// content kept with its title, and the whole document written again with only
// the fragment replaced, never over changes made to it since it was opened.
// Shared by the window and the command line.

#include <string>
#include <string_view>
#include <vector>

#include "document/FragmentEdit.h"
#include "files/FileWriter.h"
#include "page/PageFile.h"
#include "reader/PageReader.h"

namespace velliton {

// The file's bytes, or the system's reason why they cannot be read. Anything
// but a regular file is refused without blocking on it, and so is a file
// larger than the reader takes (kMaxDocumentBytes).
struct DocumentRead {
    bool read = false;
    std::string bytes;
    std::string error;
};
DocumentRead ReadDocumentFile(const std::string &fileName);

// A page as it was read: the file's name (local 8-bit bytes), the whole
// document as it stood then, and the page found in it.
struct OpenedPage {
    std::string fileName;
    std::string document;
    ReadPage page;
};

// Reads the file and the first page in it; the error names the file's
// problem or what the page lacks. takenAsWritten: the error is a classic
// tab's text that BrokenTexts::TakenAsWritten reads (ReadPageText).
struct OpenResult {
    std::optional<OpenedPage> opened;
    std::string error;
    bool takenAsWritten = false;
};
OpenResult OpenPageFile(const std::string &fileName, BrokenTexts broken = BrokenTexts::Refused);

// Each new title's panel content from the page's old titles: a title equal to
// an old one takes its content (the first such not taken yet), then a title
// at the position of an old one nobody took takes that one's (a renamed tab);
// any other gets the placeholder. dropped names, in the old order, the old
// titles whose own content no new title took.
struct ContentMatch {
    PanelContents contents;
    std::vector<std::string> dropped;
    // The titles, in the new order, whose content is a classic script
    // expression, which the accessible page cannot hold: dropped too.
    std::vector<std::string> expressions;
};
ContentMatch MatchPanelContents(const std::vector<std::string> &oldTitles, const PanelContents &oldContents,
                                const std::vector<std::string> &newTitles);

// The panel content for titles in a page written in markup, from the page
// read: MatchPanelContents, in either markup, since both hold a panel's HTML.
// The accessible page cannot hold a script expression: its panel gets the
// placeholder, and expressions names its title.
ContentMatch KeepPanelContents(const ReadPage &page, PageMarkup markup, const std::vector<std::string> &titles);

// The bytes to save for the opened page, given the target's bytes under its
// lock (null: no such file yet): the document as opened, with the fragment
// replaced by pageText. A target that is the opened file itself (by any of its
// names) must still hold that document, or the save is refused; any other
// file, and an opened file that is gone, gets the document as opened.
LockedWrite ComposeDocument(const OpenedPage &opened, std::string_view pageText, const std::string &targetName,
                            const std::string *current);

// ComposeDocument for a fragment EditFragment wrote, put in as it stands.
LockedWrite ComposeDocument(const OpenedPage &opened, const FragmentWrite &fragment, const std::string &targetName,
                            const std::string *current);

// The refusal for a document changed since it was opened.
inline constexpr char kDocumentChanged[] =
    "The file was changed by another program since it was opened; it was left as it was. Open it again to "
    "edit it as it is now.";

// Saves pageText into the opened page's document: asks for the file name,
// then writes the whole document with only the fragment replaced, composed
// under the target's lock (ComposeDocument). Failed, with the old file as it
// was, when the document changed meanwhile, or when the reader would refuse
// the document composed (DocumentLimitError). On success opened holds the saved
// file: its name, its bytes and the new fragment's place.
SaveOutcome SavePageInto(OpenedPage &opened, std::string_view pageText, const AskFileName &askFileName);

// SavePageInto for a fragment EditFragment wrote; on success opened holds the
// saved file read again, each value's place the new one.
SaveOutcome SavePageInto(OpenedPage &opened, const FragmentWrite &fragment, const AskFileName &askFileName);

}  // namespace velliton
