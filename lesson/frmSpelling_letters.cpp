// Letter entry: typing into the letter boxes, picking a letter on the
// alphabet strip and dropping it into a box, and Enter at window level.
#include "lesson/frmSpelling.h"

#include "lesson/core/talvo_state.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/keyorder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>

using namespace talvo;

static void initLetterPointers() { Q_INIT_RESOURCE(letters); }

namespace {

constexpr int kPointerHotSpot = 15;  // the middle of the 32 x 32 letter picture

// A click on a letter box: the box handles the mouse first (focus and
// caret), then the window's Click handler runs.
class BoxClicks : public QObject {
public:
    BoxClicks(frmSpelling* window) : QObject(window), window_(window)
    {
        for (QLineEdit* box : window->txtLetter) box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || mouse->button() != Qt::LeftButton || !box->rect().contains(mouse->position().toPoint()))
            return false;
        int index = -1;
        for (int i = 0; i < int(window_->txtLetter.size()); ++i)
            if (window_->txtLetter[i] == box) index = i;
        if (index < 0) return false;
        static_cast<QObject*>(box)->event(event);
        QPointer<frmSpelling> window = window_;
        platform::HandlerEdge([window, index] {
            if (window) window->txtLetter_Click(index);
        });
        return true;
    }

private:
    frmSpelling* window_;
};

// Keys that reach the window itself: only when none of its controls has the
// focus (a letter box's keys stay with the box).
class WindowKeys : public QObject {
public:
    WindowKeys(frmSpelling* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const int k = platform::KeyAscii(static_cast<QKeyEvent*>(event));
        if (k == 0) return false;
        QPointer<frmSpelling> window = window_;
        platform::HandlerEdge([window, k] {
            if (window) window->Form_KeyPress(k);
        });
        return true;
    }

private:
    frmSpelling* window_;
};

// A letter box holds one UTF-16 unit: a character beyond it would be cut in
// half, so it is refused whole and the box keeps what it held.
class WholeCharacter : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        for (const QChar c : input)
            if (c.isSurrogate()) return Invalid;
        return Acceptable;
    }
};

// The box that follows box i, or box 0 after the word's last box.
int NextBox(int i, int length) { return i >= length - 1 ? 0 : i + 1; }

}  // namespace

void frmSpelling::InstallLetterEntry()
{
    initLetterPointers();
    imgLetterList.clear();
    for (int i = 0; i < 26; ++i)
        imgLetterList.append(QPixmap(QStringLiteral(":/letters/letter_%1.png").arg(QChar('a' + i))));

    // The picked letter's pointer shows over the strip and the boxes too,
    // where the child carries it.
    for (QLineEdit* box : txtLetter) box->unsetCursor();
    auto* whole = new WholeCharacter(this);
    for (QLineEdit* box : txtLetter) box->setValidator(whole);
    for (platform::ClickLabel* tile : Label1) tile->unsetCursor();

    std::vector<QLineEdit*> boxes(txtLetter.begin(), txtLetter.end());
    QPointer<frmSpelling> self = this;
    new platform::KeyOrder(
        boxes,
        [self](int index, int keyAscii) {
            platform::HandlerEdge([self, index, keyAscii] {
                if (self) self->txtLetter_KeyPress(index, keyAscii);
            });
        },
        this);
    new BoxClicks(this);
    new WindowKeys(this);
}

namespace {
// Shows box k, gives it the focus and selects its whole content, so that the
// next typed character replaces it. An index beyond the boxes means the last.
void MoveToBox(const std::array<QLineEdit*, 14>& boxes, int k)
{
    QLineEdit* box = boxes[qBound(0, k, int(boxes.size()) - 1)];
    box->show();
    box->setFocus();
    box->setSelection(0, 1);
}
}  // namespace

void frmSpelling::Label1_Click(int Index)
{
    if (Index < 0 || Index >= int(Label1.size())) return;
    const QString caption = Label1[Index]->text();
    if (!caption.isEmpty()) Say(QStringLiteral("sound") + caption.right(1), 1);
    if (Index < imgLetterList.size())
        setCursor(QCursor(imgLetterList[Index], kPointerHotSpot, kPointerHotSpot));
    gLetterSelected = true;
    gSelectedLetter = QString(QChar(97 + Index));
}

void frmSpelling::txtLetter_Click(int Index)
{
    MoveToBox(txtLetter, Index);
    if (!gLetterSelected) return;
    gLetterSelected = false;

    const QChar first = gCurrentWord.isEmpty() ? QChar() : gCurrentWord.at(0);
    const bool capital = Index == 0 && first >= QLatin1Char('A') && first <= QLatin1Char('Z');
    txtLetter[qBound(0, Index, int(txtLetter.size()) - 1)]->setText(capital ? gSelectedLetter.toUpper()
                                                                            : gSelectedLetter);
    Say(QStringLiteral("splash"), 1);
    setCursor(SigninPointer());
    MoveToBox(txtLetter, NextBox(Index, int(gCurrentWord.size())));
}

void frmSpelling::txtLetter_KeyPress(int Index, int KeyAscii)
{
    const int length = int(gCurrentWord.size());
    if (KeyAscii == 8) {
        // Back one box; from box 0 to the word's last box.
        MoveToBox(txtLetter, Index <= 0 ? qMax(0, length - 1) : Index - 1);
        return;
    }
    if (KeyAscii == 13) {
        if (!txtLetter[0]->text().isEmpty() && !txtLetter[1]->text().isEmpty()) {
            Timer1->stop();
            imgCheck_Click();
        }
        return;
    }

    // Not refused: the key still lands in the box.
    if (KeyAscii < 32 || KeyAscii > 122) Say(QStringLiteral("notalet"), 1);
    if (gLevel == 1) Say(QStringLiteral("sound") + QChar(KeyAscii), 1);
    MoveToBox(txtLetter, NextBox(Index, length));

    QPointer<frmSpelling> self = this;
    platform::DoEvents();
    if (!self) return;
    // A picked letter still waits to be dropped; only the pointer changes.
    if (gLetterSelected) setCursor(SigninPointer());
    // The typed key has not reached its box yet: the check sees it as before.
    CheckIfDone();
    if (!self) return;
    platform::DoEvents();
}

void frmSpelling::Form_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13 || gCheckingWord) return;
    if (txtLetter[0]->text().isEmpty() || txtLetter[1]->text().isEmpty()) return;
    CheckIfDone();
}
