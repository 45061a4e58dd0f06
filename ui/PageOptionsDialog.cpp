// The "Page Options" dialog: its controls, and its choices read from and
// kept in the settings.

#include "ui/PageOptionsDialog.h"

#include <optional>
#include <string>
#include <utility>

#include <QValidator>

#include "platform/AsciiCase.h"

namespace velliton {
namespace {

constexpr char kHistoryKey[] = "history";
constexpr char kNarrowKey[] = "narrow";
constexpr char kOrientationKey[] = "orientation";
constexpr char kIdPrefixKey[] = "idPrefix";

// The choice whose word (kTabHistoryWords and the like, in the enum's
// order) the settings hold under key, or fallback.
template <typename Value, std::size_t N>
Value readWord(const UserSettings &settings, const char *key, const char *const (&words)[N], Value fallback)
{
    // A missing key, or a stored word that matches none of the words, returns the fallback. A
    // match compares ignoring ASCII case and returns its index as the value, so a stored
    // "VERTICAL" that equals words[1] gives Value(1).
    if (const std::optional<std::string> text = settings.value(key))
        for (std::size_t i = 0; i < N; ++i)
            if (EqualsIgnoringAsciiCase(*text, words[i]))
                return static_cast<Value>(i);
    return fallback;
}

template <typename Value, std::size_t N>
const char *wordFor(const char *const (&words)[N], Value value)
{
    // The reverse of readWord: the enum's numeric value indexes the same word array.
    return words[static_cast<std::size_t>(value)];
}

// Lets only what IsIdPrefix allows be typed or pasted.
class IdPrefixValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int &) const override
    {
        // The whole text is checked on each edit, and Intermediate is never returned, so every
        // partly typed prefix must itself pass IsIdPrefix or the keystroke or paste is refused.
        return IsIdPrefix(text.toStdString()) ? Acceptable : Invalid;
    }
};

template <typename Value>
Value chosen(const QComboBox *box)
{
    // The combo box's items are taken to be in the enum's order, so the index converts directly.
    return static_cast<Value>(box->currentIndex());
}

}  // namespace

AccessibleOptions ReadAccessibleOptions(const UserSettings &settings)
{
    // Both start at their defaults, so idPrefix keeps the default when the stored prefix is
    // missing or IsIdPrefix rejects it.
    const AccessibleOptions defaults;
    AccessibleOptions options;
    options.history = readWord(settings, kHistoryKey, kTabHistoryWords, defaults.history);
    options.narrow = readWord(settings, kNarrowKey, kNarrowRowWords, defaults.narrow);
    options.orientation = readWord(settings, kOrientationKey, kTabOrientationWords, defaults.orientation);
    if (std::optional<std::string> prefix = settings.value(kIdPrefixKey); prefix && IsIdPrefix(*prefix))
        options.idPrefix = std::move(*prefix);
    return options;
}

void StoreAccessibleOptions(UserSettings &settings, const AccessibleOptions &options)
{
    // All four keys go in one setValues call. The id prefix is stored as it is, while the other
    // three are stored as words.
    settings.setValues({{kHistoryKey, wordFor(kTabHistoryWords, options.history)},
                        {kNarrowKey, wordFor(kNarrowRowWords, options.narrow)},
                        {kOrientationKey, wordFor(kTabOrientationWords, options.orientation)},
                        {kIdPrefixKey, options.idPrefix}});
}

PageOptionsDialog::PageOptionsDialog(const PageOptions &options, QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // The validator is parented to the edit box, so Qt deletes it with the box.
    edtIdPrefix->setValidator(new IdPrefixValidator(edtIdPrefix));

    // Index 1 of the markup box is the accessible markup and any other index is classic; options()
    // and updateEnabled() read the box by the same rule.
    cbxMarkup->setCurrentIndex(options.markup == PageMarkup::Accessible ? 1 : 0);
    cbxHistory->setCurrentIndex(static_cast<int>(options.accessible.history));
    cbxNarrow->setCurrentIndex(static_cast<int>(options.accessible.narrow));
    cbxOrientation->setCurrentIndex(static_cast<int>(options.accessible.orientation));
    edtIdPrefix->setText(QString::fromStdString(options.accessible.idPrefix));
    // Called once here because the connections below only react to later changes; without it, the
    // enabled state would not match the starting options.
    updateEnabled();

    connect(cbxMarkup, &QComboBox::currentIndexChanged, this, &PageOptionsDialog::updateEnabled);
    connect(cbxOrientation, &QComboBox::currentIndexChanged, this, &PageOptionsDialog::updateEnabled);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PageOptions PageOptionsDialog::options() const
{
    PageOptions options;
    options.markup = cbxMarkup->currentIndex() == 1 ? PageMarkup::Accessible : PageMarkup::Classic;
    options.accessible.history = chosen<TabHistory>(cbxHistory);
    options.accessible.narrow = chosen<NarrowRow>(cbxNarrow);
    options.accessible.orientation = chosen<TabOrientation>(cbxOrientation);
    options.accessible.idPrefix = edtIdPrefix->text().toStdString();
    return options;
}

void PageOptionsDialog::updateEnabled()
{
    const bool accessible = cbxMarkup->currentIndex() == 1;
    QWidget *const accessibleOnly[] = {lblHistory,     cbxHistory,  lblOrientation, cbxOrientation,
                                       lblIdPrefix,    edtIdPrefix, lblIdPrefixRule};
    for (QWidget *widget : accessibleOnly)
        widget->setEnabled(accessible);
    // The narrow-screen choice only applies to a horizontal row, so it is enabled just when the
    // markup is accessible and the orientation is Horizontal.
    const bool row = chosen<TabOrientation>(cbxOrientation) == TabOrientation::Horizontal;
    lblNarrow->setEnabled(accessible && row);
    cbxNarrow->setEnabled(accessible && row);
}

}  // namespace velliton
