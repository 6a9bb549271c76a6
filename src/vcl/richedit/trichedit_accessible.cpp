/*
 * Exposes the viewer to assistive tools as one read-only text object. A factory registered with Qt
 * builds an adapter for a viewer, and the adapter keeps no text, caret or selection of its own:
 * queries are answered from the viewer as it stands. Tools speak in flat int offsets, which the
 * adapter turns into text positions on the way in and back into offsets on the way out. News
 * travels the other way, from the viewer through the notify function to Qt, and the factory must
 * be installed before a tool first asks for a viewer's interface.
 */
#include "vcl/richedit/trichedit_accessible.h"

#include "vcl/richedit/trichedit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <climits>

namespace vcl {

namespace {

// The whole text as the accessible value only while it is of a size a reader would take in one
// piece; larger documents are read through the text interface, a range at a time.
constexpr qint64 kValueTextLimit = 1 << 20;

// The viewer counts in 64 bits but Qt's interface in int, so values saturate instead of wrapping:
// 3,000,000,000 becomes 2,147,483,647, and a negative value becomes 0.
int toInt(qint64 value) {
    return static_cast<int>(std::clamp<qint64>(value, 0, INT_MAX));
}

class RichEditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RichEditAccessible(TRichEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters because the result is a bare void pointer: the text interface is the
        // second base, so its address differs from that of the object's first base.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The viewport is left out: it would claim the keyboard focus beside the viewer, whose
    // focus it forwards.
    int childCount() const override {
        return QAccessibleWidget::childCount() - (viewportIndex() >= 0 ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        const int viewport = viewportIndex();
        // Indexes from the viewport's on move up by one to step over it: with the viewport at 1,
        // child 0 stays 0 and child 1 is the base class's child 2. indexOfChild must stay the
        // exact inverse.
        return QAccessibleWidget::child(viewport >= 0 && index >= viewport ? index + 1 : index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int index = QAccessibleWidget::indexOfChild(child);
        const int viewport = viewportIndex();
        if (viewport < 0 || index < viewport)
            return index;
        return index == viewport ? -1 : index - 1;
    }

    // The viewer's context menu for those who use no mouse: opened as a right click in the
    // middle of the view opens it.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QWidget* view = edit()->viewport();
        const QPointF middle = QRectF(view->rect()).center();
        // Only the release is sent, since that is what the owner opens the menu on. It goes to the
        // viewport, in the viewport's own coordinates.
        QMouseEvent click(QEvent::MouseButtonRelease, middle, view->mapToGlobal(middle),
                          Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &click);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && edit()->CharacterCount() <= kValueTextLimit)
            return edit()->TextInOffsets(0, edit()->CharacterCount());
        return QAccessibleWidget::text(kind);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !edit()->HasSelection())
            return;
        *startOffset = toInt(edit()->OffsetOf(edit()->SelectionStart()));
        *endOffset = toInt(edit()->OffsetOf(edit()->SelectionEnd()));
    }
    int selectionCount() const override { return edit()->HasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        // The viewer holds a single selection, so adding one replaces whatever was selected.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        // An anchor equal to the caret means no selection, so this drops the selection and leaves
        // the caret where it is.
        if (selectionIndex == 0)
            edit()->SetSelection(edit()->CaretPosition(), edit()->CaretPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // The start becomes the anchor and the end the caret, so the caret finishes at endOffset.
        if (selectionIndex == 0)
            edit()->SetSelection(edit()->PositionOfOffset(startOffset),
                                 edit()->PositionOfOffset(endOffset));
    }
    int cursorPosition() const override { return toInt(edit()->OffsetOf(edit()->CaretPosition())); }
    void setCursorPosition(int position) override {
        const TextPosition p = edit()->PositionOfOffset(position);
        edit()->SetSelection(p, p);
    }
    QString text(int startOffset, int endOffset) const override {
        return edit()->TextInOffsets(startOffset, endOffset);
    }
    int characterCount() const override { return toInt(edit()->CharacterCount()); }
    QRect characterRect(int offset) const override {
        const QRect local = edit()->CharacterRect(offset);
        if (local.isNull())
            return {};
        // The viewer answers in viewport coordinates while Qt expects screen ones; a null
        // rectangle is returned above unmapped, or it would gain a position.
        return QRect(edit()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        return toInt(edit()->OffsetOf(edit()->PositionAt(local)));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        // Moving the caret there brings it into view; the selection marks the substring.
        edit()->SetSelection(edit()->PositionOfOffset(startIndex),
                             edit()->PositionOfOffset(endIndex));
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    TRichEdit* edit() const { return static_cast<TRichEdit*>(widget()); }

    int viewportIndex() const {
        // The base class's childCount and child are named explicitly: this class's own overrides
        // call viewportIndex, so using them here would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            const QAccessibleInterface* shown = QAccessibleWidget::child(i);
            if (shown != nullptr && shown->object() == edit()->viewport())
                return i;
        }
        return -1;
    }
};

QAccessibleInterface* createAccessible(const QString& key, QObject* object) {
    // Qt tries the class names from the object's own up through its bases, so a subclass of the
    // viewer also arrives here under this key. Null leaves the object to other factories.
    if (key != QLatin1String(TRichEdit::staticMetaObject.className()))
        return nullptr;
    if (auto* edit = qobject_cast<TRichEdit*>(object))
        return new RichEditAccessible(edit);
    return nullptr;
}

} // namespace

void installRichEditAccessibility() {
    // The static's initializer runs on the first call only, so later viewers do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&createAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void notifyRichEditAccessibility(TRichEdit* edit, bool textChanged) {
    // With no assistive tool active, the offsets below are not worked out at all.
    if (!QAccessible::isActive())
        return;
    if (textChanged) {
        // The empty strings signal a change without carrying the text; it goes out before the
        // caret event, whose offset already refers to the new text.
        QAccessibleTextUpdateEvent update(edit, 0, QString(), QString());
        QAccessible::updateAccessibility(&update);
    }
    QAccessibleTextCursorEvent cursor(edit, toInt(edit->OffsetOf(edit->CaretPosition())));
    QAccessible::updateAccessibility(&cursor);
    if (edit->HasSelection()) {
        QAccessibleTextSelectionEvent selection(edit, toInt(edit->OffsetOf(edit->SelectionStart())),
                                                toInt(edit->OffsetOf(edit->SelectionEnd())));
        QAccessible::updateAccessibility(&selection);
    }
}

} // namespace vcl
