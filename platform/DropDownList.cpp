// Making a combo box the panel's kind of drop-down list: swatches, list height, typing search.

#include "platform/DropDownList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace velliton {
namespace {

// Room between the left edge and a swatch or text, and between swatch and text.
constexpr int kEntryIndent = 2;
constexpr int kSwatchGap = 4;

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

}  // namespace velliton
