#include "platform/SaveDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace velliton {

SaveDialog::SaveDialog(QWidget *owner) : m_owner(owner) {}

void SaveDialog::setFilters(std::vector<std::string> filters)
{
    m_filters = std::move(filters);
    m_filterIndex = 0;
}

void SaveDialog::setDefaultExt(std::string ext) { m_defaultExt = std::move(ext); }

void SaveDialog::setInitialDir(std::string dir) { m_initialDir = std::move(dir); }

std::optional<std::string> SaveDialog::execute()
{
    QFileDialog dialog(m_owner);
    // Qt's own dialog on every desktop: the same behaviour everywhere, and it
    // can be driven in tests without a display.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSizeGripEnabled(true);
    dialog.setWindowModality(Qt::ApplicationModal);

    QStringList nameFilters;
    for (const std::string &filter : m_filters)
        nameFilters << QString::fromStdString(filter);
    dialog.setNameFilters(nameFilters);
    if (m_filterIndex < nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(m_filterIndex));
    dialog.setDefaultSuffix(QString::fromStdString(m_defaultExt));

    if (m_fileName.empty()) {
        if (!m_initialDir.empty())
            dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(m_initialDir)));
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

}  // namespace velliton
