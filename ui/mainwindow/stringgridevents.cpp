#include "ui/mainwindow/stringgridevents.h"

#include "ui/mainwindow/insertedtextfilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>

namespace {

// Cell editors: typed characters go through the grid's filter first; the cell takes every edit
// at once (Escape puts the old text back), and a rewritten cell keeps the caret where it was
// counted from the end.
class GridCellDelegate : public QStyledItemDelegate
{
public:
    GridCellDelegate(StringGridEvents* events, QObject* parent)
        : QStyledItemDelegate(parent), m_events(events)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setAlignment(m_events->alignment(index.column(), index.row() + 1));
            line->setProperty(OriginalText, index.data(Qt::EditRole));
            // Before the cell takes the edit, so it only ever takes the cleaned text.
            new InsertedTextFilter(line, m_events->characterFilter());
            auto* self = const_cast<GridCellDelegate*>(this);
            connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
        }
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) {
            const int fromEnd = line->text().size() - line->cursorPosition();
            line->setText(text);
            line->setCursorPosition(qMax(text.size() - fromEnd, 0));
        }
    }

    // A cell whose text does not fit shows it whole in a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        const int room = view->visualRect(index).width() - 2 * CellTextMargin;
        if (option.fontMetrics.horizontalAdvance(text) > room) {
            QToolTip::showText(event->globalPos(), text, view);
        } else {
            QToolTip::hideText();
        }
        return true;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = m_events->alignment(index.column(), index.row() + 1);
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The grid's own shortcuts win over the editor's key bindings (Ctrl+U clears a line on X11).
        if (event->type() == QEvent::ShortcutOverride &&
            m_events->isGridShortcut(static_cast<const QKeyEvent*>(event))) {
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (dropsCharacter(m_events->OnKeyPress, key)) {
                return true;
            }
            if (isTabKey(key)) {
                // Tab leaves the table, not the cell: the grid has no tab navigation.
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_events->leaveTable(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                revert(static_cast<QWidget*>(object));
            }
            const int step = leavingStep(object, key);
            if (step != 0) {
                auto* editor = static_cast<QWidget*>(object);
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                m_events->moveAfterEditing(step);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    static constexpr const char* OriginalText = "originalText";
    // The style's margin on each side of a cell's text.
    static constexpr int CellTextMargin = 4;

    // The cell followed the editor, so cancelling puts the text back it had when editing began.
    void revert(QWidget* editor)
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(line->property(OriginalText).toString());
            emit commitData(line);
        }
    }

    // Enter leaves the editor to the right; Left and Right leave it when the caret stands at
    // that edge of the text.
    static int leavingStep(QObject* editor, const QKeyEvent* key)
    {
        if (key->modifiers() & ~Qt::KeypadModifier) {
            return 0;
        }
        if (isEnterKey(key->key())) {
            return 1;
        }
        const auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line || line->hasSelectedText()) {
            return 0;
        }
        if (key->key() == Qt::Key_Right && line->cursorPosition() == line->text().size()) {
            return 1;
        }
        if (key->key() == Qt::Key_Left && line->cursorPosition() == 0) {
            return -1;
        }
        return 0;
    }

    StringGridEvents* m_events;
};

// Captions are drawn with the alignment that their column's cells get.
class CaptionStyle : public QProxyStyle
{
public:
    explicit CaptionStyle(const StringGridEvents* events) : m_events(events) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (element == CE_HeaderLabel && header) {
            QStyleOptionHeader aligned(*header);
            aligned.textAlignment = m_events->alignment(header->section, 0);
            QProxyStyle::drawControl(element, &aligned, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

private:
    const StringGridEvents* m_events;
};

} // namespace

StringGridEvents::StringGridEvents(QTableWidget* grid) : QObject(grid), m_grid(grid)
{
    grid->setItemDelegate(new GridCellDelegate(this, this));
    auto* captionStyle = new CaptionStyle(this);
    captionStyle->setParent(grid->horizontalHeader());
    grid->horizontalHeader()->setStyle(captionStyle);
    grid->installEventFilter(this);
}

Qt::Alignment StringGridEvents::alignment(int aCol, int aRow) const
{
    Qt::Alignment alignment = Qt::AlignLeft;
    if (OnPrepareCanvas) {
        OnPrepareCanvas(aCol, aRow, alignment);
    }
    return alignment | Qt::AlignVCenter;
}

void StringGridEvents::moveAfterEditing(int step)
{
    int column = m_grid->currentColumn() + step;
    while (column >= 0 && column < m_grid->columnCount() && m_grid->isColumnHidden(column)) {
        column += step;
    }
    if (column >= 0 && column < m_grid->columnCount()) {
        m_grid->setCurrentCell(m_grid->currentRow(), column);
    }
    m_grid->setFocus();
}

bool StringGridEvents::isGridShortcut(const QKeyEvent* event) const
{
    const QKeySequence keys(event->key() | (event->modifiers() & ~Qt::KeypadModifier));
    const QList<QAction*> actions = m_grid->actions();
    return std::any_of(actions.begin(), actions.end(), [&keys](const QAction* action) {
        return action->isEnabled() && action->shortcuts().contains(keys);
    });
}

InsertedTextFilter::Accepts StringGridEvents::characterFilter() const
{
    if (!OnKeyPress) {
        return {};
    }
    return [this](QChar c) {
        OnKeyPress(c);
        return !c.isNull();
    };
}

void StringGridEvents::leaveTable(bool forward)
{
    // Through the window, which moves the focus along its tab order as a Tab on any control does.
    m_grid->setFocus();
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_grid->window(), &tab);
}

bool StringGridEvents::keyPress(const QKeyEvent* event)
{
    if (isTabKey(event)) {
        leaveTable(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (dropsCharacter(OnKeyPress, event)) {
        return true;
    }
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || (event->modifiers() & ~Qt::KeypadModifier)) {
        return false;
    }
    if (isEnterKey(event->key())) {
        m_grid->edit(current);
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        m_grid->model()->setData(current, QString());
        return true;
    }
    return false;
}

bool StringGridEvents::eventFilter(QObject* watched, QEvent* event)
{
    // Events of an open editor that it does not take reach the grid as well; the delegate
    // filtered those key presses already.
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!m_grid->indexWidget(m_grid->currentIndex()) && keyPress(static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (OnKeyUp && !key->isAutoRepeat()) {
            OnKeyUp(key->key());
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
