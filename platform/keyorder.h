#pragma once
// Key order of the forms runtime: a text box's KeyPress handler runs before
// the key reaches the box, and afterwards the key is applied to that same
// box, even when the handler has moved the focus elsewhere meanwhile (or
// yielded, so that other events ran in between).
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;

namespace platform {

// The character code that a key press gives a KeyPress handler: 8 for
// Backspace, 13 for Enter, 27 for Escape, the character's code for a key
// that types one; 0 for keys that type nothing (arrows, Delete, Tab, Shift,
// function keys), which reach the box without a KeyPress.
int KeyAscii(const QKeyEvent* event);

class KeyOrder : public QObject {
public:
    // A handler that takes the key as a reference may change it: it sets
    // keyAscii to the character to type instead, or to 0 to swallow the key.
    using Handler = std::function<void(int index, int& keyAscii)>;

    // Watches the boxes (box i calls handler(i, k)); owned by parent.
    KeyOrder(const std::vector<QLineEdit*>& boxes, Handler handler, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A box keeps its selection when it loses the focus, as the forms'
    // text boxes do; Qt's line edit drops it, so it is noted here and put
    // back for a key that is applied after the focus left.
    struct Selection {
        int start = 0;
        int length = 0;
        QString text;
    };
    QHash<QObject*, Selection> kept_;
    std::vector<QPointer<QLineEdit>> boxes_;
    Handler handler_;
};

}  // namespace platform
