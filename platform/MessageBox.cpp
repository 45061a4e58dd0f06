#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include "platform/Application.h"

namespace velliton {
namespace {

void showBox(QMessageBox::Icon icon, const QString &title, const std::string &text)
{
    QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::Ok, MainWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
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

}  // namespace velliton
