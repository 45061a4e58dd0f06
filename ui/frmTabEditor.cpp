#include "ui/frmTabEditor.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "ui_frmTabEditor.h"

namespace velliton {

TTabEditor::TTabEditor(QWidget *parent) : QFrame(parent)
{
    Ui::TTabEditor ui;
    ui.setupUi(this);
    lblBackgroundColor = ui.lblBackgroundColor;
    lblFont = ui.lblFont;
    GroupBox1 = ui.GroupBox1;
    chbBold = ui.chbBold;
    chbItalic = ui.chbItalic;
    chbUnderline = ui.chbUnderline;
    lblFontSize = ui.lblFontSize;
    cbxFontSize = ui.cbxFontSize;
    cbxFont = ui.cbxFont;
    clbxBackgroundColor = ui.clbxBackgroundColor;
    Label1 = ui.Label1;
    clbxFontColor = ui.clbxFontColor;

    // Qt completes the typed size from the list but leaves the selected entry
    // behind; select the entry the text now equals, as the list shows it.
    connect(cbxFontSize, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int entry = cbxFontSize->findText(text, Qt::MatchFixedString);
        if (entry >= 0 && entry != cbxFontSize->currentIndex())
            cbxFontSize->setCurrentIndex(entry);
    });
}

TabStyle TTabEditor::tabStyle() const
{
    TabStyle style;
    style.BackgroundColor = clbxBackgroundColor->Selected();
    style.FontName = cbxFont->currentText().toStdString();
    style.FontSizeText = cbxFontSize->currentText().toStdString();
    style.FontColor = clbxFontColor->Selected();
    style.Bold = chbBold->isChecked();
    style.Italic = chbItalic->isChecked();
    style.Underline = chbUnderline->isChecked();
    return style;
}

}  // namespace velliton
