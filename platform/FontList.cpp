// The font box: the screen's font families, the platform's default first.

#include "platform/FontList.h"

#include <QCollator>
#include <QFontDatabase>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include <fontconfig/fontconfig.h>

#include "page/FontFamilies.h"
#include "platform/AsciiCase.h"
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

namespace {

// A family as Qt names it, without the " [foundry]" Qt adds where several
// foundries make it ("Nimbus Sans [urw]"): no browser knows that name, and
// Qt draws the family by its name alone.
QString withoutFoundry(const QString &family)
{
    if (!family.endsWith(QLatin1Char(']')))
        return family;
    const qsizetype tag = family.lastIndexOf(QStringLiteral(" ["));
    return tag > 0 ? family.left(tag) : family;
}

}  // namespace

const std::vector<std::string> &ScreenFontNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> reported;
        for (const auto &family : QFontDatabase::families())
            reported.push_back(withoutFoundry(family).toStdString());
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

namespace {

// The style hint for a generic family, as Qt names them; ui-rounded and math
// have none of their own and take the nearest.
QFont::StyleHint genericHint(const std::string &generic)
{
    const std::pair<const char *, QFont::StyleHint> hints[] = {
        {"serif", QFont::Serif},        {"sans-serif", QFont::SansSerif},      {"monospace", QFont::Monospace},
        {"cursive", QFont::Cursive},    {"fantasy", QFont::Fantasy},           {"system-ui", QFont::System},
        {"ui-serif", QFont::Serif},     {"ui-sans-serif", QFont::SansSerif},   {"ui-monospace", QFont::Monospace},
        {"ui-rounded", QFont::SansSerif}, {"math", QFont::Serif},
    };
    for (const auto &[name, hint] : hints)
        if (EqualsIgnoringAsciiCase(generic, name))
            return hint;
    return QFont::AnyStyle;
}

}  // namespace

void SetPreviewFamily(QFont &font, const QString &fontName, qsizetype maxLength)
{
    font.setStyleHint(QFont::AnyStyle);
    const std::optional<std::vector<FontFamily>> families = WebFamilies(fontName.toStdString());
    if (!families) {
        font.setFamily(applicableFontFamily(fontName.left(maxLength)));
        return;
    }
    const auto found = std::find_if(families->begin(), families->end(), [](const FontFamily &family) {
        return family.generic || QFontDatabase::hasFamily(QString::fromStdString(family.name));
    });
    const FontFamily &drawn = found == families->end() ? families->front() : *found;
    if (!drawn.generic) {
        font.setFamily(QString::fromStdString(drawn.name).left(maxLength));
        return;
    }
    const QFont::StyleHint hint = genericHint(drawn.name);
    if (hint == QFont::System) {
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        return;
    }
    QFont hinted;
    hinted.setStyleHint(hint);
    font.setFamily(hinted.defaultFamily());
    font.setStyleHint(hint);
}

QAbstractItemModel *NewFontListModel(const std::vector<std::string> &names, QObject *parent)
{
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(names.size()));
    for (const auto &name : names)
        entries.append(QString::fromStdString(name));
    return new QStringListModel(entries, parent);
}

void AddFontName(QAbstractItemModel *list, const QString &name)
{
    if (!list->match(list->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchCaseSensitive)
             .isEmpty())
        return;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    while (row < list->rowCount() && collator.compare(list->index(row, 0).data().toString(), name) <= 0)
        ++row;
    list->insertRow(row);
    list->setData(list->index(row, 0), name);
}

namespace {

// Whether Qt's font database has family, under its name or, for a family
// that several foundries make, as "family [foundry]".
bool qtHasFamily(const QStringList &families, const QString &family)
{
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(families.begin(), families.end(), [&](const QString &name) {
        return name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

// The first family, best first, that the font system offers in place of the
// missing family and that Qt has: the query Qt's fontconfig database makes
// for a missing family (the family, an upright slant, the default language,
// the configuration's substitutions, all fonts sorted), read the way Qt reads
// its answer. Empty where there is none.
QString firstOfferedFamily(const QString &family, const QStringList &known)
{
    FcPattern *pattern = FcPatternCreate();
    if (!pattern)
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (FcPattern *defaults = FcPatternCreate()) {
        FcDefaultSubstitute(defaults);
        FcChar8 *language = nullptr;
        if (FcPatternGetString(defaults, FC_LANG, 0, &language) == FcResultMatch)
            FcPatternAddString(pattern, FC_LANG, language);
        FcPatternDestroy(defaults);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultMatch;
    FcFontSet *fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!fonts)
        return {};

    QString offered;
    for (int i = 0; i < fonts->nfont && offered.isEmpty(); ++i) {
        FcChar8 *value = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &value) != FcResultMatch)
            continue;
        const QString candidate = QString::fromUtf8(reinterpret_cast<const char *>(value));
        if (candidate.compare(family, Qt::CaseInsensitive) != 0 && qtHasFamily(known, candidate))
            offered = candidate;
    }
    FcFontSetDestroy(fonts);
    return offered;
}

// The drawn family where it is known without asking the font system: family
// itself where the list or Qt has it; empty where the font system must be
// asked. known is Qt's family list.
QString knownDrawnFamily(const QAbstractItemModel *list, const QStringList &known, const QString &family)
{
    const bool listed = !list->match(list->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchFixedString).isEmpty();
    return listed || qtHasFamily(known, family) ? family : QString();
}

// What firstOfferedFamily finds, or family itself where it finds nothing.
// Touches nothing of Qt's but the strings it is given, so it may run on any
// thread.
QString offeredOrItself(const QString &family, const QStringList &known)
{
    const QString offered = firstOfferedFamily(family, known);
    return offered.isEmpty() ? family : offered;
}

}  // namespace

QString DrawnFamily(const QAbstractItemModel *list, const QString &family)
{
    const QStringList known = QFontDatabase::families();
    const QString drawn = knownDrawnFamily(list, known, family);
    return drawn.isEmpty() ? offeredOrItself(family, known) : drawn;
}

DrawnFamilyLater::DrawnFamilyLater(const QAbstractItemModel *list, const QString &family)
{
    const QStringList known = QFontDatabase::families();
    const QString drawn = knownDrawnFamily(list, known, family);
    if (!drawn.isEmpty()) {
        std::promise<QString> ready;
        ready.set_value(drawn);
        m_family = ready.get_future();
        return;
    }
    try {
        m_family = std::async(std::launch::async, offeredOrItself, family, known);
    } catch (const std::system_error &) {
        // No thread to be had: the search runs when the family is asked for.
        m_family = std::async(std::launch::deferred, offeredOrItself, family, known);
    }
}

QString DrawnFamilyLater::get() { return m_family.get(); }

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
