#include "page/PageFile.h"

#include <QFile>
#include <QSaveFile>

#include "page/PageText.h"

namespace velliton {
namespace {

SaveOutcome failed(const std::string &fileName, const QString &reason)
{
    return {SaveOutcome::Status::Failed, fileName, reason.toLocal8Bit().toStdString()};
}

SaveOutcome writePageFile(const std::string &fileName, const std::string &text)
{
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit, keeping the target's permissions. Where no
    // temporary file can be made but the target itself is writable, it writes
    // the target directly rather than fail.
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    file.setDirectWriteFallback(true);
    // Unbuffered, so a short write shows in write()'s result: a buffered
    // QSaveFile can miss a failed flush and commit a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(fileName, file.errorString());

    // A short write is followed by another, so the system names the reason
    // (a full disk, a size limit) when it refuses the rest.
    const char *data = text.data();
    auto remaining = static_cast<qint64>(text.size());
    while (remaining > 0) {
        const qint64 written = file.write(data, remaining);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return failed(fileName, reason);
        }
        data += written;
        remaining -= written;
    }
    if (!file.commit())
        return failed(fileName, file.errorString());
    return {SaveOutcome::Status::Saved, fileName, {}};
}

}  // namespace

SaveOutcome SavePageAs(const TabStyle &nonSelected, const TabStyle &selected,
                       const std::vector<std::string> &titles, const AskFileName &askFileName)
{
    const std::string page = BuildPageText(nonSelected, selected, titles);
    const std::optional<std::string> fileName = askFileName();
    if (!fileName)
        return {SaveOutcome::Status::Cancelled, {}, {}};
    return writePageFile(*fileName, page);
}

}  // namespace velliton
