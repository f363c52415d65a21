#pragma once
// Real key presses and clicks on the staff program's grid, as a person
// gives them.
#include "platform/datagrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace staffkeys {

// Types text into a cell of the grid, replacing what it holds, and leaves
// it with Enter.
inline void TypeIntoCell(platform::DataGrid& grid, int row, int column, const QString& text)
{
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != &grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the edit by a queued call.
    QApplication::processEvents();
}

// Where a row's header is, to select the whole row with a click.
inline QPoint RowHeader(const platform::DataGrid& grid, int row)
{
    return QPoint(grid.verticalHeader()->width() / 2, grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
}

// Clicks a cell at its right edge twice: the first click makes it current,
// the second presses the button that the current cell then carries.
inline void PressCellButton(platform::DataGrid& grid, int row, int column)
{
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    const QPoint edge(cell.right() - 3, cell.center().y());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, edge);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, edge);
}

}  // namespace staffkeys
