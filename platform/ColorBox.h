#pragma once

// The colour box: a drop-down list of named colours with a swatch each and "Custom...".

#include <QComboBox>

// The colour box is built on the drop-down list helpers; they come with it.
#include "platform/DropDownList.h"
#include "platform/SysColors.h"

namespace velliton {

// The colour box: "Custom..." followed by the 20 fixed and the 30 system
// colours, each drawn as a swatch and its name. The entry "Custom..." holds a
// colour of its own, chosen in the colour dialog.
//
// Notifications: when the user picks an entry (mouse, arrow keys, wheel or
// typing), clicked() comes first, with the new entry already selected; then,
// only for "Custom..." picked with the mouse from the open list, the modal
// colour dialog asks for the custom colour; changed() follows unless the
// dialog was cancelled. Enter on the closed box with "Custom..." selected
// opens the dialog and raises neither. Assigning with setSelected() raises
// neither.
//
// selectedChanged() is raised once for every change of Selected(), however
// it came about: a pick, the colour dialog, setSelected(). A pick of
// "Custom..." that then confirms a new colour is two changes (to the custom
// colour the box had, then to the chosen one); a pick or an assignment that
// leaves the value as it was raises nothing.
class ColorBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kCustomIndex = 0;
    static constexpr int kEntryHeight = 16;

    explicit ColorBox(QWidget *parent = nullptr);

    // The value of the selected entry: the custom colour for "Custom...", the
    // system colour value (not its current colour) for a system colour.
    TColor Selected() const;
    // Selects the first named entry holding exactly this value; a value no
    // named entry holds becomes the custom colour and selects "Custom...".
    void setSelected(TColor color);
    TColor customColor() const;
    // The value the entry at this position stands for.
    TColor colorAt(int index) const;

    // Draws the system colours' swatches again if the colour scheme changed
    // since they were drawn; also done whenever the box or its list is shown.
    void refreshSwatches();

    // Repaints the swatches in the scheme's current colours first.
    void showPopup() override;

signals:
    void clicked();
    void changed();
    void selectedChanged(TColor color);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entryPicked(int index);
    bool askCustomColor();
    void setCustomColor(TColor color);
    void noteSelected();

    TColor m_custom = 0;
    // Selected() as selectedChanged() last told it.
    TColor m_notedSelected = 0;
    // The colour scheme the system colours' swatches were last drawn in.
    SysColorTable m_drawnScheme{};
    // Set while the last thing the user did in the open list was releasing
    // the mouse over an entry: only such a pick of "Custom..." asks for a colour.
    bool m_mousePick = false;
};

}  // namespace velliton
