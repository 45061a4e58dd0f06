#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace velliton::testing {

// Picks an entry of a combo box with the mouse from its open list, as a user
// does: opens the list, scrolls the entry into view and clicks it.
inline void pickWithMouse(QComboBox *box, int index)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    QVERIFY(QTest::qWaitFor([view] { return view->isVisible(); }));
    const QModelIndex entry = view->model()->index(index, box->modelColumn(), box->rootModelIndex());
    view->scrollTo(entry);
    const QPoint centre = view->visualRect(entry).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
}

}  // namespace velliton::testing
