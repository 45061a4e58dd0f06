// The colour box: a drop-down list of named colours with a swatch each and "Custom...".

#include "platform/ColorBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include "platform/ColorList.h"
#include "platform/DropDownList.h"
#include "platform/QtColor.h"

namespace velliton {
namespace {

constexpr int kValueRole = Qt::UserRole;
constexpr QSize kSwatchSize(16, 12);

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

bool isEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace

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
    // Every change of the entry comes through here, wheel and type-ahead
    // included; the custom colour's own changes go through setCustomColor().
    m_notedSelected = Selected();
    connect(this, &QComboBox::currentIndexChanged, this, &ColorBox::noteSelected);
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
    noteSelected();
}

void ColorBox::noteSelected()
{
    const TColor now = Selected();
    if (now == m_notedSelected)
        return;
    m_notedSelected = now;
    emit selectedChanged(now);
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
