// The page written for the desktop's browser: where its file goes, its
// charset line and its address.

#include "ui/BrowserPreview.h"

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/ShellExecute.h"

namespace velliton {
namespace {

constexpr char kCharsetLine[] = "<meta charset=\"utf-8\">\r\n";

std::string addressOf(const std::string &fileName)
{
    return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(fileName))).toEncoded().toStdString();
}

}  // namespace

BrowserPreview::BrowserPreview() : m_folder({"velliton-XXXXXX", "tabs-", ".html"}, kKept, [this] { return place(); })
{
}

PrivateFolder::Place BrowserPreview::place() const
{
    // Whether the address of a preview in a folder made in base is one the
    // opener takes.
    const auto fits = [this](const std::string &base) {
        return addressOf(m_folder.longestFileName(base)).size() <= kShellMaxText;
    };
    // XDG_RUNTIME_DIR is private to the user and emptied at logout; it only
    // counts when it names an existing folder by an absolute path.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isAbsolute() && info.isDir()) {
        const std::string base = QFile::encodeName(runtime).toStdString();
        if (fits(base))
            return {base};
    }
    const std::string temporary = QFile::encodeName(QDir::tempPath()).toStdString();
    if (!fits(temporary))
        return {{}, ENAMETOOLONG};
    return {temporary};
}

BrowserPreview::Written BrowserPreview::writePage(const std::string &page)
{
    const PrivateFolder::Made file = m_folder.makeFile({kCharsetLine, page});
    if (file.fileName.empty())
        return {{}, std::strerror(file.error)};
    return {addressOf(file.fileName), {}};
}

}  // namespace velliton
