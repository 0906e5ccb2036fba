#pragma once

#include "ui/mainwindow/insertedtextfilter.h"
#include "ui/mainwindow/keyevents.h"

#include <QObject>

class QTableWidget;

// A QTableWidget behaving as a string grid whose handlers see its events: typed characters reach
// OnKeyPress before the grid or the open cell editor does; OnKeyUp sees every released key after
// the grid acted on it; OnPrepareCanvas picks the alignment of each cell and caption as it is drawn.
// Grid behaviour kept from a string grid: Enter that passes the filter opens the editor, or closes
// it and moves one column right; Left and Right leave the editor at the edges of its text; Tab and
// Shift+Tab leave the table (an open editor commits first); Delete
// outside the editor empties the current cell; the cell follows its editor as the user types.
class StringGridEvents : public QObject
{
public:
    using PrepareCanvasHandler = std::function<void(int aCol, int aRow, Qt::Alignment& alignment)>;

    explicit StringGridEvents(QTableWidget* grid);

    KeyPressHandler OnKeyPress;
    KeyUpHandler OnKeyUp;
    PrepareCanvasHandler OnPrepareCanvas;

    Qt::Alignment alignment(int aCol, int aRow) const;
    // True for the shortcut of one of the grid's actions (its pop-up menu).
    bool isGridShortcut(const QKeyEvent* event) const;
    // A key closed the editor: one visible column to the right (step 1) or left (-1), and the
    // grid keeps the focus.
    void moveAfterEditing(int step);
    // The characters the open editor takes from any insertion: those OnKeyPress keeps in the
    // current column.
    InsertedTextFilter::Accepts characterFilter() const;
    // Tab and Shift+Tab: the focus goes to the next or previous control of the window.
    void leaveTable(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(const QKeyEvent* event);

    QTableWidget* m_grid;
};
