#include "ui/PageOptionsDialog.h"

#include <optional>
#include <string>
#include <utility>

#include <strings.h>

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace velliton {
namespace {

template <typename Value>
struct Word {
    const char *text;
    Value value;
};

// The settings' words for each choice, the command line's own. The form's
// lists hold the same choices in the same order, the enums' order, so an
// entry's index is its value.
constexpr Word<TabHistory> kHistoryWords[] = {
    {"replace", TabHistory::Replace}, {"push", TabHistory::Push}, {"none", TabHistory::None}};
constexpr Word<NarrowRow> kNarrowWords[] = {{"wrap", NarrowRow::Wrap}, {"scroll", NarrowRow::Scroll}};
constexpr Word<TabOrientation> kOrientationWords[] = {{"horizontal", TabOrientation::Horizontal},
                                                      {"vertical", TabOrientation::Vertical}};

constexpr char kHistoryKey[] = "history";
constexpr char kNarrowKey[] = "narrow";
constexpr char kOrientationKey[] = "orientation";
constexpr char kIdPrefixKey[] = "idPrefix";

template <typename Value, std::size_t N>
Value readWord(const UserSettings &settings, const char *key, const Word<Value> (&words)[N], Value fallback)
{
    const std::optional<std::string> text = settings.value(key);
    if (text)
        for (const Word<Value> &word : words)
            if (::strcasecmp(text->c_str(), word.text) == 0)
                return word.value;
    return fallback;
}

template <typename Value, std::size_t N>
const char *wordFor(const Word<Value> (&words)[N], Value value)
{
    for (const Word<Value> &word : words)
        if (word.value == value)
            return word.text;
    return words[0].text;
}

template <typename Value>
Value chosen(const QComboBox *box)
{
    return static_cast<Value>(box->currentIndex());
}

}  // namespace

AccessibleOptions ReadAccessibleOptions(const UserSettings &settings)
{
    const AccessibleOptions defaults;
    AccessibleOptions options;
    options.history = readWord(settings, kHistoryKey, kHistoryWords, defaults.history);
    options.narrow = readWord(settings, kNarrowKey, kNarrowWords, defaults.narrow);
    options.orientation = readWord(settings, kOrientationKey, kOrientationWords, defaults.orientation);
    if (std::optional<std::string> prefix = settings.value(kIdPrefixKey); prefix && IsIdPrefix(*prefix))
        options.idPrefix = std::move(*prefix);
    return options;
}

void StoreAccessibleOptions(UserSettings &settings, const AccessibleOptions &options)
{
    settings.setValue(kHistoryKey, wordFor(kHistoryWords, options.history));
    settings.setValue(kNarrowKey, wordFor(kNarrowWords, options.narrow));
    settings.setValue(kOrientationKey, wordFor(kOrientationWords, options.orientation));
    settings.setValue(kIdPrefixKey, options.idPrefix);
}

PageOptionsDialog::PageOptionsDialog(const PageOptions &options, QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // Only what IsIdPrefix allows can be typed or pasted.
    edtIdPrefix->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), edtIdPrefix));

    cbxMarkup->setCurrentIndex(options.markup == PageMarkup::Accessible ? 1 : 0);
    cbxHistory->setCurrentIndex(static_cast<int>(options.accessible.history));
    cbxNarrow->setCurrentIndex(static_cast<int>(options.accessible.narrow));
    cbxOrientation->setCurrentIndex(static_cast<int>(options.accessible.orientation));
    edtIdPrefix->setText(QString::fromStdString(options.accessible.idPrefix));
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
    const bool row = chosen<TabOrientation>(cbxOrientation) == TabOrientation::Horizontal;
    lblNarrow->setEnabled(accessible && row);
    cbxNarrow->setEnabled(accessible && row);
}

}  // namespace velliton
