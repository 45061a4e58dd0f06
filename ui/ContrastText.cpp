// The contrast check's sentences in the window's language.

#include "ui/ContrastText.h"

#include <QCoreApplication>

namespace velliton {
namespace {

// Each verdict is one whole sentence for the translators, the numbers its holes.
QString ratioText(double ratio, std::optional<double> threshold = std::nullopt)
{
    // Every "." in the formatted ratio becomes the translated decimal point. The third argument
    // tells translators what that "." is.
    QString text = QString::fromStdString(FormatRatio(ratio, threshold));
    return text.replace(QLatin1Char('.'), QCoreApplication::translate("ContrastText", ".",
                                                                        "the decimal point of a ratio such as 4.40"));
}

}  // namespace

QString TextContrastText(const TextContrast &contrast)
{
    // meetsAa has no value when no verdict can be given. That sentence shows the ratio alone, with
    // no threshold.
    if (!contrast.meetsAa)
        return QCoreApplication::translate("ContrastText",
                                           "Text contrast %1:1 (no WCAG AA verdict: the font size is not a whole "
                                           "number).")
            .arg(ratioText(contrast.ratio));
    // The threshold is the large-text one for large text and the normal-text one otherwise.
    const QString ratio = ratioText(contrast.ratio, contrast.large ? kAaLargeText : kAaNormalText);
    if (contrast.sizeIgnored)
        return (*contrast.meetsAa
                    ? QCoreApplication::translate("ContrastText",
                                                  "Text contrast %1:1 meets WCAG AA for normal text (needs 4.5:1): "
                                                  "browsers ignore the font size, so the tab shows in the page's own "
                                                  "size.")
                    : QCoreApplication::translate("ContrastText",
                                                  "Text contrast %1:1 fails WCAG AA for normal text (needs 4.5:1): "
                                                  "browsers ignore the font size, so the tab shows in the page's own "
                                                  "size."))
            .arg(ratio);
    // The large and normal cases are each written out as whole meets and fails sentences, so
    // translators always see a complete verdict.
    QString sentence;
    if (contrast.large)
        sentence = *contrast.meetsAa
                       ? QCoreApplication::translate("ContrastText",
                                                     "Text contrast %1:1 meets WCAG AA for %2 px text, which is large "
                                                     "(needs 3:1).")
                       : QCoreApplication::translate("ContrastText",
                                                     "Text contrast %1:1 fails WCAG AA for %2 px text, which is large "
                                                     "(needs 3:1).");
    else
        sentence = *contrast.meetsAa ? QCoreApplication::translate("ContrastText",
                                                                   "Text contrast %1:1 meets WCAG AA for %2 px text "
                                                                   "(needs 4.5:1).")
                                     : QCoreApplication::translate("ContrastText",
                                                                   "Text contrast %1:1 fails WCAG AA for %2 px text "
                                                                   "(needs 4.5:1).");
    // %1 is the ratio and %2 is the font size in px.
    return sentence.arg(ratio, QString::number(*contrast.sizePx));
}

QString TabsTooAlikeText(double backgroundRatio)
{
    // The ratio is formatted against kDistinctBackgrounds, the 3:1 the sentence names.
    return QCoreApplication::translate("ContrastText",
                                       "The tabs differ only in colour and their backgrounds are %1:1 apart, less "
                                       "than 3:1: make the selected tab bold or underlined.")
        .arg(ratioText(backgroundRatio, kDistinctBackgrounds));
}

QString ContrastTooltipText(const TabStyle &style, const TabStyle &nonSelected, const TabStyle &selected)
{
    // The tooltip is the text-contrast sentence for style, with a second line added only when
    // TabsTooAlike returns a ratio for the two tab styles.
    QString tooltip = TextContrastText(CheckTextContrast(style));
    if (const std::optional<double> alike = TabsTooAlike(nonSelected, selected))
        tooltip += QLatin1Char('\n') + TabsTooAlikeText(*alike);
    return tooltip;
}

}  // namespace velliton
