#pragma once

#include <QComboBox>
#include <QString>

#include <string>
#include <vector>

namespace velliton {

// The list entry that stands for the platform's default font.
inline constexpr char kDefaultFontName[] = "Default";

// The font list from the families the system reports, in its order:
// "Default" first, then each family unless it equals the name added just
// before it (ignoring case), the whole sorted ignoring case in the user's
// locale.
std::vector<std::string> BuildFontList(const std::vector<std::string> &reported);

// The font list of the screen's families; read once, on first use (a
// QGuiApplication must exist by then).
const std::vector<std::string> &ScreenFontNames();

// The family to apply for a font list entry: "Default" is the platform's
// default font, any other name is itself.
QString applicableFontFamily(const QString &name);

// The font box: a drop-down list of names without an edit field, each entry
// drawn as plain text (PrepareDropDownList). Its change notification is
// QComboBox::currentIndexChanged.
class FontBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 16;

    explicit FontBox(QWidget *parent = nullptr);

    // Replaces the entries and leaves none selected (a plain QComboBox would
    // select the first one it is given); raises no notification.
    void setNames(const std::vector<std::string> &names);

    void showPopup() override;
};

}  // namespace velliton
