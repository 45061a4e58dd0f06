#include "ui/frmTabEditor.h"

#include "ui_frmTabEditor.h"

#include <algorithm>
#include <initializer_list>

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

    for (QWidget *widget : std::initializer_list<QWidget *>{
             lblBackgroundColor, clbxBackgroundColor, lblFont, cbxFont, lblFontSize, cbxFontSize, Label1,
             clbxFontColor, chbBold, chbItalic, chbUnderline})
        m_layout.emplace_back(widget, widget->geometry());
    fitToFont();

    // Qt completes the typed size from the list but leaves the selected entry
    // behind; select the entry the text now equals, as the list shows it.
    connect(cbxFontSize, &QComboBox::editTextChanged, this, [this](const QString &text) {
        const int entry = cbxFontSize->findText(text, Qt::MatchFixedString);
        if (entry >= 0 && entry != cbxFontSize->currentIndex())
            cbxFontSize->setCurrentIndex(entry);
    });
}

void TTabEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToFont();
    QFrame::changeEvent(event);
}

void TTabEditor::fitToFont()
{
    const auto layoutOf = [this](const QWidget *widget) {
        return std::find_if(m_layout.begin(), m_layout.end(), [widget](const auto &entry) { return entry.first == widget; })->second;
    };
    const auto grown = [&layoutOf](const QWidget *widget) {
        return layoutOf(widget).size().expandedTo(widget->sizeHint());
    };
    const std::pair<QLabel *, QComboBox *> rows[] = {
        {lblBackgroundColor, clbxBackgroundColor}, {lblFont, cbxFont}, {lblFontSize, cbxFontSize}, {Label1, clbxFontColor}};

    // The layout leaves 10 pixels between its widest label and the controls,
    // whose right edges line up with the group box's.
    constexpr int kGap = 10;
    int column = 0;
    for (const auto &[label, control] : rows)
        column = std::max({column, layoutOf(control).left(), layoutOf(label).left() + grown(label).width() + kGap});
    const int rightEdge = GroupBox1->geometry().right();

    for (const auto &[label, control] : rows) {
        const QRect design = layoutOf(control);
        const QRect placed(column, design.top(), std::min(design.width(), rightEdge - column + 1), design.height());
        control->setGeometry(placed);
        // Qt centres a combo box's text, so a centred label lines up with it.
        const QSize size = grown(label);
        label->setGeometry(layoutOf(label).left(), placed.top() + (placed.height() - size.height()) / 2, size.width(),
                           size.height());
    }
    for (QCheckBox *check : {chbBold, chbItalic, chbUnderline})
        check->resize(grown(check));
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
