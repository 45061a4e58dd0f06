// The save-file dialog component.

#include "platform/SaveDialog.h"

#include <utility>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velliton {
namespace {

// Icons and type names for the chooser from file names and stat alone. Qt's
// own provider reads the first bytes of any file whose name tells no type,
// and such a read can block for good (/proc/kmsg as root, a hung network
// share).
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        if (!info.isFile())
            return icon(File);
        const QMimeType mime = m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        QIcon themed = QIcon::fromTheme(mime.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(mime.genericIconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile() || info.isRoot())
            return QFileIconProvider::type(info);
        const QMimeType mime = m_mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

// The patterns of a name filter: "HTML (*.html *.htm)" gives "*.html", "*.htm".
QStringList filterGlobs(const QString &filter)
{
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch list = patterns.match(filter);
    return (list.hasMatch() ? list.captured(1) : filter).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The extension a name typed without one gets: that of the chosen filter
// ("*.htm" gives "htm"), as the desktop's own save dialogs do; the default
// where the filter names it too or names no plain extension ("*").
QString suffixForFilter(const QString &filter, const QString &defaultSuffix)
{
    static const QRegularExpression plainExtension(QStringLiteral("^\\*\\.([^*?\\[\\]. ]+)$"));
    const QStringList globs = filterGlobs(filter);
    if (globs.contains(QStringLiteral("*.") + defaultSuffix))
        return defaultSuffix;
    for (const QString &glob : globs) {
        const QRegularExpressionMatch extension = plainExtension.match(glob);
        if (extension.hasMatch())
            return extension.captured(1);
    }
    return defaultSuffix;
}

// Qt's save chooser, whose default suffix follows the chosen filter at the
// moment the user confirms.
class SaveChooser : public QFileDialog {
public:
    SaveChooser(QWidget *owner, QString defaultSuffix)
        : QFileDialog(owner), m_defaultSuffix(std::move(defaultSuffix))
    {
        setDefaultSuffix(m_defaultSuffix);
    }

    void accept() override
    {
        setDefaultSuffix(suffixForFilter(selectedNameFilter(), m_defaultSuffix));
        QFileDialog::accept();
    }

private:
    QString m_defaultSuffix;
};

// The initial folder where the user may write to it. Otherwise (an installed
// program's folder, or one that is gone) the user's home folder, so that the
// first save does not fail. access() asks as the real user, who saves.
QString startFolder(const std::string &initialDir)
{
    if (::access(initialDir.c_str(), W_OK) == 0)
        return QFile::decodeName(QByteArray::fromStdString(initialDir));
    return QDir::homePath();
}

}  // namespace

SaveDialog::SaveDialog(QWidget *owner) : m_owner(owner) {}

void SaveDialog::setFilters(std::vector<std::string> filters)
{
    m_filters = std::move(filters);
    m_filterIndex = 0;
}

void SaveDialog::setDefaultExt(std::string ext) { m_defaultExt = std::move(ext); }

void SaveDialog::setInitialDir(std::string dir) { m_initialDir = std::move(dir); }

namespace {

// The chooser's settings that opening and saving share.
void prepareChooser(QFileDialog &dialog, QFileIconProvider &icons, const std::vector<std::string> &filters)
{
    // Qt's own dialog on every desktop: the same behaviour everywhere, and it
    // can be driven in tests without a display.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setSizeGripEnabled(true);
    dialog.setWindowModality(Qt::ApplicationModal);
    QStringList nameFilters;
    for (const std::string &filter : filters)
        nameFilters << QString::fromStdString(filter);
    dialog.setNameFilters(nameFilters);
}

}  // namespace

void SaveDialog::offerFile(const std::string &fileName)
{
    m_fileName = fileName;
    const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(fileName))).fileName();
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
        for (const QString &glob : filterGlobs(QString::fromStdString(m_filters[i]))) {
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(name).hasMatch()) {
                m_filterIndex = static_cast<int>(i);
                return;
            }
        }
    }
}

std::optional<std::string> SaveDialog::execute()
{
    NameOnlyIconProvider icons;
    SaveChooser dialog(m_owner, QString::fromStdString(m_defaultExt));
    prepareChooser(dialog, icons, m_filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);

    const QStringList nameFilters = dialog.nameFilters();
    if (m_filterIndex < nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(m_filterIndex));

    if (m_fileName.empty()) {
        if (!m_initialDir.empty())
            dialog.setDirectory(startFolder(m_initialDir));
    } else {
        dialog.selectFile(QFile::decodeName(QByteArray::fromStdString(m_fileName)));
    }

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;

    m_fileName = QFile::encodeName(chosen.first()).toStdString();
    const qsizetype filter = nameFilters.indexOf(dialog.selectedNameFilter());
    if (filter >= 0)
        m_filterIndex = static_cast<int>(filter);
    return m_fileName;
}

OpenDialog::OpenDialog(QWidget *owner) : m_owner(owner) {}

void OpenDialog::setFilters(std::vector<std::string> filters) { m_filters = std::move(filters); }

void OpenDialog::setInitialDir(std::string dir) { m_initialDir = std::move(dir); }

std::optional<std::string> OpenDialog::execute()
{
    NameOnlyIconProvider icons;
    QFileDialog dialog(m_owner);
    prepareChooser(dialog, icons, m_filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const std::string &folder = m_lastFolder.empty() ? m_initialDir : m_lastFolder;
    if (!folder.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    m_lastFolder = QFile::encodeName(QFileInfo(chosen).path()).toStdString();
    return QFile::encodeName(chosen).toStdString();
}

}  // namespace velliton
