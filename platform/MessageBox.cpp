// Modal message boxes and questions, owned by the main window.

#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "platform/ApplicationTitle.h"
#include "platform/MainWindow.h"

namespace velliton {
namespace {

// `openText`, where given, is the text of the Open button.
QMessageBox::StandardButton showBox(QMessageBox::Icon icon, const QString &title, const std::string &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton preferred = QMessageBox::Ok,
                                    const QString &openText = {})
{
    QMessageBox box(icon, title, QString::fromStdString(text), buttons, MainWindow());
    box.setTextFormat(Qt::PlainText);
    if (QAbstractButton *open = box.button(QMessageBox::Open); open && !openText.isEmpty())
        open->setText(openText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(preferred);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // Hand the activation back to the owner, as the desktop does for a box
    // it owns; without a window manager nobody else would, and the owner's
    // focus widget would get keys while the window counts as inactive.
    if (QWidget *owner = box.parentWidget())
        owner->activateWindow();
    return answer;
}

}  // namespace

void ShowMessage(const std::string &text)
{
    showBox(QMessageBox::NoIcon, QString::fromStdString(ApplicationTitle()), text);
}

void ShowErrorMessage(const std::string &text)
{
    showBox(QMessageBox::Critical, QCoreApplication::translate("MessageBox", "Error"), text);
}

bool AskQuestion(const std::string &text)
{
    return showBox(QMessageBox::Question, QString::fromStdString(ApplicationTitle()), text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool ShowErrorOffering(const std::string &text, const std::string &action)
{
    return showBox(QMessageBox::Critical, QCoreApplication::translate("MessageBox", "Error"), text,
                   QMessageBox::Open | QMessageBox::Close, QMessageBox::Close, QString::fromStdString(action)) ==
           QMessageBox::Open;
}

UnsavedAnswer AskSaveUnsaved(const std::string &text)
{
    switch (showBox(QMessageBox::Warning, QString::fromStdString(ApplicationTitle()), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    default:
        return UnsavedAnswer::Cancel;
    }
}

}  // namespace velliton
