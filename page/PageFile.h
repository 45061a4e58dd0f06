#pragma once

// A page saved to a file the user names, with the careful writer.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "page/PageMarkup.h"
#include "page/TabStyle.h"

namespace velliton {

// What became of one "save page" command, for the window to tell the user.
struct SaveOutcome {
    enum class Status { Saved, Cancelled, Failed };
    Status status = Status::Cancelled;
    std::string fileName;  // the chosen file; empty when cancelled
    std::string error;     // the system's reason, when failed
    // Failed, and the old content could not be put back either: the file holds
    // neither page. The error then says so too.
    bool oldFileDamaged = false;
    // Failed because another program changed the file while it was saved: the
    // file holds that program's change, and opening it again shows it.
    bool changedElsewhere = false;

    friend bool operator==(const SaveOutcome &, const SaveOutcome &) = default;
};

// Why a page or document is not written: what ReadPageText (or
// DocumentLimitError) says of it, in a sentence.
std::string NotReadableAgain(const std::string &readerError);

// Returns the full name of the file to write, or nothing when the user cancels.
using AskFileName = std::function<std::optional<std::string>()>;

// Builds the page, then asks for a file name, then writes exactly the page's
// bytes (WriteFileKeepingOld: locked against other writers, whole under
// termination signals). Saved means the whole page is on disk; on a failure an
// existing file keeps its old content, mode, owner, names and attributes,
// unless oldFileDamaged says the content could not be put back. A page the
// reader would refuse (DocumentLimitError) is Failed before any name is
// asked, with no file name; one over kMaxDocumentBytes before it is built.
// Shows nothing itself.
SaveOutcome SavePageAs(const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName);

// The same, with the page in the chosen markup (and the accessible page's
// options and the panels' contents).
SaveOutcome SavePageAs(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName,
                       const AccessibleOptions &options = {}, const PanelContents &contents = {});

}  // namespace velliton
