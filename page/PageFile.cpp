// A page saved to a file the user names, with the careful writer.

#include "page/PageFile.h"

#include "files/FileWriter.h"
#include "page/PageMarkup.h"
#include "reader/PageReader.h"

namespace velliton {

// The reader's error is wrapped into the sentence a failed save shows the user.
std::string NotReadableAgain(const std::string &readerError)
{
    return "It is not written, as it could not be opened again: " + readerError + ".";
}

SaveOutcome SavePageAs(const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName)
{
    // The classic markup, with nothing but the styles and titles given.
    return SavePageAs(PageMarkup::Classic, nonSelected, selected, titles, askFileName);
}

SaveOutcome SavePageAs(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName,
                       const AccessibleOptions &options, const PanelContents &contents)
{
    // Measured first, so that a page too large to read is never made.
    if (const std::string error = DocumentSizeError(PageSizeInMarkup(markup, nonSelected, selected, titles, options, contents));
        !error.empty())
        return {SaveOutcome::Status::Failed, {}, NotReadableAgain(error)};
    // Built only after its measured size passed; the built bytes are then checked again against
    // the reader's limit.
    const std::string page = BuildPageInMarkup(markup, nonSelected, selected, titles, options, contents);
    if (const std::string error = DocumentLimitError(page); !error.empty())
        return {SaveOutcome::Status::Failed, {}, NotReadableAgain(error)};
    // The user is asked for a file name only once the page is known to be readable, and a cancel
    // leaves the outcome without a file name or error.
    const std::optional<std::string> fileName = askFileName();
    if (!fileName)
        return {SaveOutcome::Status::Cancelled, {}, {}};
    // On failure the outcome keeps the chosen name with the writer's error and its flags, so the
    // caller can say whether the old file was damaged.
    const FileWriteResult result = WriteFileKeepingOld(*fileName, page);
    if (!result.written)
        return {SaveOutcome::Status::Failed, *fileName, result.error, result.oldFileDamaged, result.changedElsewhere};
    return {SaveOutcome::Status::Saved, *fileName, {}};
}

}  // namespace velliton
