// The tab style editor panel: its layout in the window's font, and the tab
// style its controls set.

#include "ui/frmTabEditor.h"

#include <algorithm>
#include <initializer_list>

#include <QSignalBlocker>

#include "platform/WindowTranslations.h"

namespace velliton {

TTabEditor::TTabEditor(QWidget *parent) : QFrame(parent)
{
    setupUi(this);

    for (const auto &[label, control] : {std::pair<QLabel *, QComboBox *>{lblBackgroundColor, clbxBackgroundColor},
                                         {lblFont, cbxFont},
                                         {lblFontSize, cbxFontSize},
                                         {Label1, clbxFontColor}})
        m_rows.push_back({label, label->geometry(), control, control->geometry()});
    for (QCheckBox *check : {chbBold, chbItalic, chbUnderline})
        m_checks.emplace_back(check, check->size());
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
    // setupUi applies a font of the panel's own before it makes the controls.
    if (m_rows.empty())
        return;
    const auto grown = [](const QWidget *widget, QSize layout) { return layout.expandedTo(widget->sizeHint()); };
    // The size a label has with its text as written in the form: the column
    // is placed for it, so that no language moves a control.
    const auto writtenSize = [](QLabel *label, QSize layout) {
        const QString shown = label->text();
        const QString written = UntranslatedText(shown);
        if (written == shown)
            return layout.expandedTo(label->sizeHint());
        label->setText(written);
        const QSize size = layout.expandedTo(label->sizeHint());
        label->setText(shown);
        return size;
    };

    // The layout leaves 10 pixels between its widest label and the controls,
    // whose right edges line up with the group box's. However large the
    // font, the controls keep at least the size box's width; longer labels
    // are cut off instead. A translated label widens into the room left of
    // its control and is cut off there.
    constexpr int kGap = 10;
    const int rightEdge = GroupBox1->geometry().right();
    int narrowest = rightEdge;
    int column = 0;
    for (const auto &row : m_rows) {
        narrowest = std::min(narrowest, row.controlLayout.width());
        column = std::max({column, row.controlLayout.left(),
                           row.labelLayout.left() + writtenSize(row.label, row.labelLayout.size()).width() + kGap});
    }
    column = std::min(column, rightEdge + 1 - narrowest);

    for (const auto &row : m_rows) {
        const QRect placed(column, row.controlLayout.top(), std::min(row.controlLayout.width(), rightEdge - column + 1),
                           row.controlLayout.height());
        row.control->setGeometry(placed);
        // Qt centres a combo box's text, so a centred label lines up with it.
        QSize size = grown(row.label, row.labelLayout.size());
        size.setWidth(std::min(size.width(), column - kGap - row.labelLayout.left()));
        row.label->setGeometry(row.labelLayout.left(), std::max(0, placed.top() + (placed.height() - size.height()) / 2),
                               size.width(), size.height());
    }
    // The check boxes stay inside the group box, as wide and tall as it has room.
    const QSize group = GroupBox1->size();
    for (const auto &[check, layout] : m_checks) {
        const QPoint at = check->pos();
        check->resize(grown(check, layout).boundedTo(QSize(group.width() - 2 * at.x(), group.height() - at.y())));
    }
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

void TTabEditor::setTabStyle(const TabStyle &style)
{
    clbxBackgroundColor->setSelected(style.BackgroundColor);
    clbxFontColor->setSelected(style.FontColor);
    {
        const QSignalBlocker blocker(cbxFont);
        const QString name = QString::fromStdString(style.FontName);
        const int entry = cbxFont->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        cbxFont->setCurrentIndex(name.isEmpty() ? -1 : entry);
    }
    {
        const QSignalBlocker blocker(cbxFontSize);
        const QString size = QString::fromStdString(style.FontSizeText);
        const int entry = cbxFontSize->findText(size, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (entry >= 0)
            cbxFontSize->setCurrentIndex(entry);
        cbxFontSize->setEditText(size);
    }
    chbBold->setChecked(style.Bold);
    chbItalic->setChecked(style.Italic);
    chbUnderline->setChecked(style.Underline);
}

}  // namespace velliton
