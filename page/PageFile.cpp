#include "page/PageFile.h"

#include "files/FileWriter.h"
#include "page/PageMarkup.h"

namespace velliton {

SaveOutcome SavePageAs(const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName)
{
    return SavePageAs(PageMarkup::Classic, nonSelected, selected, titles, askFileName);
}

SaveOutcome SavePageAs(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName,
                       const AccessibleOptions &options)
{
    const std::string page = BuildPageInMarkup(markup, nonSelected, selected, titles, options);
    const std::optional<std::string> fileName = askFileName();
    if (!fileName)
        return {SaveOutcome::Status::Cancelled, {}, {}};
    const FileWriteResult result = WriteFileKeepingOld(*fileName, page);
    if (!result.written)
        return {SaveOutcome::Status::Failed, *fileName, result.error, result.oldFileDamaged, result.changedElsewhere};
    return {SaveOutcome::Status::Saved, *fileName, {}};
}

}  // namespace velliton
