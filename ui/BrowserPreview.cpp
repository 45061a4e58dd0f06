#include "ui/BrowserPreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace velliton {
namespace {

constexpr char kCharsetLine[] = "<meta charset=\"utf-8\">\r\n";

// XDG_RUNTIME_DIR is private to the user and emptied at logout; it only
// counts when it names an existing folder by an absolute path.
QString baseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isAbsolute() && info.isDir())
        return runtime;
    return QDir::tempPath();
}

BrowserPreview::Written failed(const QString &reason) { return {{}, reason.toLocal8Bit().toStdString()}; }

}  // namespace

BrowserPreview::BrowserPreview() = default;

BrowserPreview::~BrowserPreview() = default;

BrowserPreview::Written BrowserPreview::writePage(const std::string &page)
{
    if (!m_dir || !m_dir->isValid()) {
        // QTemporaryDir makes its folder with mode 0700.
        m_dir = std::make_unique<QTemporaryDir>(QDir(baseFolder()).filePath(QStringLiteral("velliton-XXXXXX")));
        if (!m_dir->isValid())
            return failed(m_dir->errorString());
    }
    // QTemporaryFile makes a new file of its own with mode 0600, which the
    // folder removes; it is then written unbuffered, so that a write the
    // system refuses shows in write()'s result with its reason.
    QTemporaryFile made(m_dir->filePath(QStringLiteral("tabs-XXXXXX.html")));
    made.setAutoRemove(false);
    if (!made.open())
        return failed(made.errorString());
    made.close();
    QFile file(made.fileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        made.remove();
        return failed(file.errorString());
    }
    const std::string text = kCharsetLine + page;
    const char *data = text.data();
    auto remaining = static_cast<qint64>(text.size());
    while (remaining > 0) {
        const qint64 written = file.write(data, remaining);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.close();
            file.remove();
            return failed(reason);
        }
        data += written;
        remaining -= written;
    }
    // Some file systems report a full disk only when the file is closed.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.remove();
        return failed(reason);
    }
    return {QFile::encodeName(file.fileName()).toStdString(), {}};
}

}  // namespace velliton
