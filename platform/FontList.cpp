#include "platform/FontList.h"

#include <QCollator>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>

#include <algorithm>

#include "platform/ColorBox.h"

namespace velliton {

std::vector<std::string> BuildFontList(const std::vector<std::string> &reported)
{
    QStringList names{QString::fromLatin1(kDefaultFontName)};
    for (const auto &family : reported) {
        const QString name = QString::fromStdString(family);
        if (name.compare(names.back(), Qt::CaseInsensitive) != 0)
            names.append(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto less = [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; };
    // Qt mostly reports its families in this order already; then "Default"
    // only moves to where the stable sort would put it, before its equals.
    const auto families = names.begin() + 1;
    if (std::is_sorted(families, names.end(), less))
        std::rotate(names.begin(), families, std::lower_bound(families, names.end(), names.front(), less));
    else
        std::stable_sort(names.begin(), names.end(), less);

    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(names.size()));
    for (const auto &name : names)
        list.push_back(name.toStdString());
    return list;
}

const std::vector<std::string> &ScreenFontNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> reported;
        for (const auto &family : QFontDatabase::families())
            reported.push_back(family.toStdString());
        return BuildFontList(reported);
    }();
    return names;
}

QString applicableFontFamily(const QString &name)
{
    if (name == QLatin1String(kDefaultFontName))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return name;
}

QAbstractItemModel *NewFontListModel(const std::vector<std::string> &names, QObject *parent)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(names.size()));
    for (const auto &name : names)
        entries.append(QString::fromStdString(name));
    return new QStringListModel(entries, parent);
}

QString DrawnSansSerif(const QAbstractItemModel *list, const QString &family)
{
    const bool listed = !list->match(list->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchFixedString).isEmpty();
    // Qt's name for fontconfig's "sans-serif".
    return listed ? family : QStringLiteral("Sans Serif");
}

FontBox::FontBox(QWidget *parent) : QComboBox(parent)
{
    PrepareDropDownList(this, kEntryHeight);
}

void FontBox::setNames(QAbstractItemModel *names)
{
    const QSignalBlocker quiet(this);
    setModel(names);
    setCurrentIndex(-1);
}

void FontBox::setNames(const std::vector<std::string> &names) { setNames(NewFontListModel(names, this)); }

void FontBox::showPopup()
{
    FitPopupToEntries(this);
    QComboBox::showPopup();
}

}  // namespace velliton
