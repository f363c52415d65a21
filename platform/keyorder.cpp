#include "platform/keyorder.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace platform {

int KeyAscii(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete: return 0;  // focus and editing keys: no KeyPress
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty()) return 0;
    return text.at(0).unicode();
}

KeyOrder::KeyOrder(const std::vector<QLineEdit*>& boxes, Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler))
{
    for (QLineEdit* box : boxes) {
        boxes_.emplace_back(box);
        box->installEventFilter(this);
    }
}

bool KeyOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box->hasSelectedText())
            kept_[watched] = {box->selectionStart(), int(box->selectedText().size()), box->text()};
        else
            kept_.remove(watched);
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        kept_.remove(watched);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = KeyAscii(key);
    if (k == 0) return false;

    int index = -1;
    for (int i = 0; i < int(boxes_.size()); ++i)
        if (boxes_[i] == watched) index = i;
    if (index < 0) return false;

    // The handler may yield, move the focus, or even close the window; the
    // key is kept and applied to its own box afterwards, if the box still
    // exists.
    QPointer<QLineEdit> box = boxes_[index];
    int typed = k;
    const auto type = key->type();
    const int code = key->key();
    const auto modifiers = key->modifiers();
    const QString text = key->text();
    const bool repeat = key->isAutoRepeat();
    const auto count = ushort(key->count());
    handler_(index, typed);
    if (typed == 0) return true;  // swallowed
    // Another character than the one pressed: the box types that one.
    const bool changed = typed != k;
    const QChar typedChar{char16_t(typed)};
    const int typedCode = typed == 8 ? int(Qt::Key_Backspace) : int(typedChar.toUpper().unicode());
    QKeyEvent kept(type, changed ? typedCode : code, changed ? modifiers & ~Qt::ShiftModifier : modifiers,
                   changed ? QString(typedChar) : text, repeat, count);
    if (box) {
        const auto selection = kept_.constFind(box.data());
        if (!box->hasFocus() && !box->hasSelectedText() && selection != kept_.cend()
            && selection->text == box->text())
            box->setSelection(selection->start, selection->length);
        // Straight to the box: not through the focus, not to its parents,
        // and not through this filter again.
        QObject* target = box.data();
        target->event(&kept);
    }
    return true;
}

}  // namespace platform
