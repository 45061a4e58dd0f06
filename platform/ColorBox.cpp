#include "platform/ColorBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include <chrono>

#include "platform/ColorList.h"

namespace velliton {
namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr QSize kSwatchSize(16, 12);
// Room between the left edge and a swatch or text, and between swatch and text.
constexpr int kEntryIndent = 2;
constexpr int kSwatchGap = 4;

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The swatches drawn so far, by colour. The application owns them, so that
// they end with it instead of outliving it in a static.
class SwatchCache : public QObject {
public:
    using QObject::QObject;
    QHash<QRgb, QIcon> icons;
};

QHash<QRgb, QIcon> &swatchCache()
{
    static QPointer<SwatchCache> owner;
    if (!owner)
        owner = new SwatchCache(qApp);
    return owner->icons;
}

// Swatches are shared by colour: four boxes of 51 entries need few distinct
// pictures, and drawing each anew is a noticeable part of start-up.
QIcon swatch(TColor color)
{
    QHash<QRgb, QIcon> &cache = swatchCache();
    const QColor fill = ToQColor(color);
    auto found = cache.find(fill.rgb());
    if (found != cache.end())
        return *found;
    QPixmap pixmap(kSwatchSize);
    pixmap.fill(fill);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    painter.end();
    return *cache.insert(fill.rgb(), QIcon(pixmap));
}

// Some styles (Fusion among them) open a box without an edit field as a menu
// as tall as all its entries; a list of 51 colours or of every font family is
// easier to use scrolled. One shared style says so for every such box, which
// costs far less at start-up than a style sheet on each.
class ScrolledListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *scrolledListStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ScrolledListStyle;
        style->setParent(qApp);
    }
    return style;
}

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// Draws an entry as its optional swatch and its text, from the left edge.
class ListEntryDelegate : public QStyledItemDelegate {
public:
    ListEntryDelegate(int entryHeight, QObject *parent) : QStyledItemDelegate(parent), m_entryHeight(entryHeight) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int m_entryHeight;
};

void ListEntryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QRect textRect = opt.rect.adjusted(kEntryIndent, 0, 0, 0);
    if (!opt.icon.isNull()) {
        const QSize size = opt.decorationSize;
        const QRect iconRect(QPoint(textRect.left(), textRect.top() + (textRect.height() - size.height()) / 2), size);
        opt.icon.paint(painter, iconRect);
        textRect.setLeft(iconRect.right() + 1 + kSwatchGap);
    }
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, opt.text);
    painter->restore();
}

QSize ListEntryDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Read straight from the model: a full style option per entry is costly
    // for lists of many fonts and is not needed for a width.
    const QString text = index.data(Qt::DisplayRole).toString();
    int width = kEntryIndent + option.fontMetrics.horizontalAdvance(text) + kEntryIndent;
    if (index.data(Qt::DecorationRole).isValid())
        width += option.decorationSize.width() + kSwatchGap;
    return {width, std::max(m_entryHeight, option.fontMetrics.height())};
}

}  // namespace

QColor ToQColor(TColor color)
{
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red())
                               | static_cast<std::uint32_t>(color.green()) << 8
                               | static_cast<std::uint32_t>(color.blue()) << 16);
}

ListTypeAhead::ListTypeAhead(QComboBox *box)
    : QObject(box), m_box(box), m_clock(steadyMilliseconds)
{
    box->installEventFilter(this);
    box->view()->installEventFilter(this);
}

void ListTypeAhead::setClockForTesting(Clock clock) { m_clock = std::move(clock); }

int ListTypeAhead::search(const QString &typed)
{
    const std::int64_t now = m_clock();
    if (m_typed.isEmpty() || now - m_lastKey >= kPause)
        m_typed.clear();
    m_typed += typed;
    m_lastKey = now;
    for (int row = 0; row < m_box->count(); ++row) {
        if (m_box->itemText(row).startsWith(m_typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

bool ListTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A space opens the closed list, as Qt has it, unless it continues a name
    // being typed ("Money Green").
    const bool continuing = !m_typed.isEmpty() && m_clock() - m_lastKey < kPause;
    if (text == QLatin1String(" ") && !continuing && watched == m_box)
        return false;

    const int row = search(text);
    if (row < 0)
        return true;
    if (watched == m_box->view()) {
        m_box->view()->setCurrentIndex(m_box->model()->index(row, m_box->modelColumn(), m_box->rootModelIndex()));
    } else if (row != m_box->currentIndex()) {
        // The same notifications as an arrow key that moves the selection.
        m_box->setCurrentIndex(row);
        emit m_box->activated(row);
        emit m_box->textActivated(m_box->itemText(row));
    }
    return true;
}

void PrepareDropDownList(QComboBox *box, int entryHeight)
{
    box->setItemDelegate(new ListEntryDelegate(entryHeight, box));
    box->setStyle(scrolledListStyle());
    // Every entry is one line of the same height: the list lays itself out
    // from the first entry instead of measuring each one (thousands of fonts).
    if (auto *list = qobject_cast<QListView *>(box->view()))
        list->setUniformItemSizes(true);
    box->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new ListTypeAhead(box);
}

void FitPopupToEntries(QComboBox *box)
{
    QAbstractItemView *view = box->view();
    const int scrollBar = box->count() > box->maxVisibleItems()
                              ? view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view)
                              : 0;
    view->setMinimumWidth(view->sizeHintForColumn(0) + scrollBar + 2 * view->frameWidth());
}

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    setIconSize(kSwatchSize);
    addItem(swatch(m_custom), tr("Custom..."), m_custom);
    for (const NamedColor &entry : NamedColors())
        addItem(swatch(entry.value), tr(entry.name), entry.value);
    m_drawnScheme = CurrentSysColorTable();
    setCurrentIndex(kCustomIndex + 1);
    PrepareDropDownList(this, kEntryHeight);
    // Installed after the type-ahead, so this filter sees every key first.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &ColorBox::entryPicked);
}

TColor ColorBox::Selected() const { return currentIndex() < 0 ? m_custom : colorAt(currentIndex()); }

void ColorBox::setSelected(TColor color)
{
    for (int index = kCustomIndex + 1; index < count(); ++index) {
        if (colorAt(index) == color) {
            setCurrentIndex(index);
            return;
        }
    }
    setCustomColor(color);
    setCurrentIndex(kCustomIndex);
}

TColor ColorBox::customColor() const { return m_custom; }

TColor ColorBox::colorAt(int index) const { return itemData(index, kValueRole).toInt(); }

void ColorBox::showPopup()
{
    m_mousePick = false;
    refreshSwatches();
    FitPopupToEntries(this);
    QComboBox::showPopup();
}

void ColorBox::showEvent(QShowEvent *event)
{
    refreshSwatches();
    QComboBox::showEvent(event);
}

void ColorBox::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(*event) && currentIndex() == kCustomIndex) {
        askCustomColor();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool ColorBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        m_mousePick = view()->indexAt(mouse.position().toPoint()).isValid();
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        m_mousePick = false;
    }
    return QComboBox::eventFilter(watched, event);
}

void ColorBox::entryPicked(int index)
{
    const bool askColor = index == kCustomIndex && m_mousePick;
    m_mousePick = false;
    emit clicked();
    if (askColor && !askCustomColor())
        return;
    emit changed();
}

bool ColorBox::askCustomColor()
{
    const QColor current = ToQColor(m_custom);
    QColorDialog dialog(current, this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QColorDialog::setCustomColor(0, current);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setCustomColor(FromQColor(dialog.selectedColor()));
    return true;
}

void ColorBox::setCustomColor(TColor color)
{
    m_custom = color;
    setItemData(kCustomIndex, color, kValueRole);
    setItemIcon(kCustomIndex, swatch(color));
}

void ColorBox::refreshSwatches()
{
    // Only the system colours follow the scheme, and only a changed scheme
    // needs them drawn again.
    if (m_drawnScheme == CurrentSysColorTable())
        return;
    m_drawnScheme = CurrentSysColorTable();
    for (int index = kCustomIndex + 1; index < count(); ++index) {
        if (IsSystemColor(colorAt(index)))
            setItemIcon(index, swatch(colorAt(index)));
    }
}

}  // namespace velliton
