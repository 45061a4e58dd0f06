#pragma once

// The font box: the screen's font families, the platform's default first.

#include <QComboBox>
#include <QFont>
#include <QString>

#include <future>
#include <string>
#include <vector>

class QAbstractItemModel;

namespace velliton {

// The list entry that stands for the platform's default font.
inline constexpr char kDefaultFontName[] = "Default";

// The font list from the families the system reports, in its order:
// "Default" first, then each family unless it equals the name added just
// before it (ignoring case), the whole sorted ignoring case in the user's
// locale.
std::vector<std::string> BuildFontList(const std::vector<std::string> &reported);

// The font list of the screen's families, each by its family name (without
// the foundry Qt adds where several foundries make one); read once, on first
// use (a QGuiApplication must exist by then).
const std::vector<std::string> &ScreenFontNames();

// The family to apply for a font list entry: "Default" is the platform's
// default font, any other name is itself.
QString applicableFontFamily(const QString &name);

// Sets the family a preview draws a font name in, as a browser would pick it
// from the page's CSS: "Default" as applicableFontFamily; a CSS generic
// family through Qt's style hint for it (system-ui the platform's font); a
// list by its first entry that is a generic or an installed family, else by
// its first family; any other name as itself, cut to maxLength characters.
void SetPreviewFamily(QFont &font, const QString &fontName, qsizetype maxLength);

// The font list as the entries of font boxes, owned by parent. One model can
// serve several boxes (each keeps its own selection), so a list of thousands
// of families is held once.
QAbstractItemModel *NewFontListModel(const std::vector<std::string> &names, QObject *parent);

// Makes sure a font list model made by NewFontListModel has an entry spelt
// exactly name: where there is none (a page names a family this system
// lacks, or spells one differently), name is added as one more entry where
// the sort puts it, so that a font box can show it and a page keeps it.
void AddFontName(QAbstractItemModel *list, const QString &name);

// The family to draw the font family with: family itself where the font
// list has it (found as a font box finds an entry); else the installed
// family that Qt's own search for a missing family would settle on, named
// directly. Qt makes that search, which orders every installed font, again
// for every size it draws a missing family at, and keeps little of it; here
// it runs once, for an upright face in the user's language, as the window
// and the titles box use. Where the font system offers nothing Qt knows,
// family itself, and Qt searches as it would.
QString DrawnFamily(const QAbstractItemModel *list, const QString &family);

// DrawnFamily for a font wanted only later: where the font system must be
// asked, it is asked on a thread of its own from construction on, so the
// caller goes on building meanwhile. get() gives the family, waiting for the
// answer if it has not come yet; call it once.
class DrawnFamilyLater {
public:
    DrawnFamilyLater(const QAbstractItemModel *list, const QString &family);
    QString get();

private:
    std::future<QString> m_family;
};

// The font box: a drop-down list of names without an edit field, each entry
// drawn as plain text (PrepareDropDownList). Its change notification is
// QComboBox::currentIndexChanged.
class FontBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kEntryHeight = 16;

    explicit FontBox(QWidget *parent = nullptr);

    // Replaces the entries with those of names, which the box shares and does
    // not own, and leaves none selected (a plain QComboBox would select the
    // first one it is given); raises no notification.
    void setNames(QAbstractItemModel *names);
    // The same with a list of the box's own.
    void setNames(const std::vector<std::string> &names);

    void showPopup() override;
};

}  // namespace velliton
