#pragma once

// The tab style editor panel, TTabEditor, placed twice on the main window.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include "page/TabStyle.h"
#include "ui_frmTabEditor.h"

#include <utility>
#include <vector>

namespace velliton {

// The tab style editor panel: the controls for the seven settings of one
// TabStyle. The owner fills the font list, sets the start values, reads the
// style and connects to the controls' notifications; the panel connects none
// of its own to the owner.
//
// Notifications for the owner:
// - clbxBackgroundColor, clbxFontColor: ColorBox::clicked and
//   ColorBox::changed (user picks only); ColorBox::selectedChanged after
//   every change of the box's value, setTabStyle() included;
// - cbxFont: QComboBox::currentIndexChanged, once after each change of the
//   selected entry;
// - cbxFontSize: QComboBox::editTextChanged, once after every change of its
//   text (typed, completed, erased or chosen from the list);
// - chbBold, chbItalic, chbUnderline: QCheckBox::clicked, with the new state
//   already set; each carries its font style in the int property "Tag"
//   (0 bold, 1 italic, 2 underline).
// The font box and the size box notify programmatic changes too; an owner
// setting its start values silently blocks their signals meanwhile.
//
// The layout was drawn for a narrow font; in the font the panel gets, each
// label grows to its text and is centred on its control, and the controls
// move right when a label's text as written in the form needs the room; a
// translation never moves them (see fitToFont()).
// The controls are the form's members, under their names in the form.
class TTabEditor : public QFrame, public ::Ui::TTabEditor {
    Q_OBJECT
public:
    explicit TTabEditor(QWidget *parent = nullptr);

    // The style as the controls hold it now.
    TabStyle tabStyle() const;
    // Gives the controls the style's values with no notification but the
    // colour boxes' selectedChanged: each colour selects the list entry
    // holding it, or becomes the custom colour; the font box selects the
    // entry spelt as the style's font name (the owner adds one where the list
    // lacks it) and the size box takes the size text as it is.
    void setTabStyle(const TabStyle &style);

protected:
    void changeEvent(QEvent *event) override;

private:
    void fitToFont();

    // The layout's geometry of what fitToFont() moves or widens.
    struct LabelledControl {
        QLabel *label;
        QRect labelLayout;
        QComboBox *control;
        QRect controlLayout;
    };
    std::vector<LabelledControl> m_rows;
    std::vector<std::pair<QCheckBox *, QSize>> m_checks;
};

}  // namespace velliton
