/*
 * Asks the user a question in a modal box, or settles it without one. MsgBox first checks the
 * unattended flag, which sends the text to standard error and returns the safe answer, then the
 * responder, and last runs a real QMessageBox. While that box runs it is listed in openBoxes(), so
 * SetMsgBoxesUnattended can close it from inside the nested event loop. The flag, the responder
 * and the list are shared by the whole process and have no lock.
 */
#include "platform/msgbox.h"

#include "platform/app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QShortcut>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

MsgBoxResponder& responder() { static MsgBoxResponder r; return r; }

bool unattended = false;

// The boxes now waiting for an answer, innermost last.
struct OpenBox {
    QMessageBox* box;
    bool closedUnanswered = false;
};
std::vector<OpenBox*>& openBoxes() { static std::vector<OpenBox*> boxes; return boxes; }

struct Waiting {
    explicit Waiting(OpenBox* open) { openBoxes().push_back(open); }
    // Nested boxes end innermost first, so the last entry is the one this object pushed.
    ~Waiting() { openBoxes().pop_back(); }
};

}  // namespace

void SetMsgBoxResponder(MsgBoxResponder r) { responder() = std::move(r); }

int MsgBoxSafeAnswer(int style)
{
    // The low four bits choose the buttons: vbYesNo | vbQuestion is 36 (0x24), and 0x24 & 0x0f is
    // 4, so the answer is vbNo.
    switch (style & 0x0f) {
    case vbYesNo: return vbNo;
    case vbOKCancel: return vbCancel;
    default: return vbOK;
    }
}

void SetMsgBoxesUnattended(bool on)
{
    unattended = on;
    if (!on) return;
    // A box already answered is hidden; only those still waiting are closed.
    for (OpenBox* open : openBoxes()) {
        if (!open->box->isVisible()) continue;
        // The flag tells MsgBox why its event loop ended. reject() only ends that loop; the entry
        // is popped after control returns to MsgBox, so the vector does not change during this
        // walk.
        open->closedUnanswered = true;
        open->box->reject();
    }
}

bool MsgBoxesUnattended() { return unattended; }

void WriteStandardErrorLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    const QString caption = title.isEmpty() ? AppTitle() : title;
    if (unattended) {
        // simplified() turns line breaks in the prompt into spaces, which keeps it on one line.
        WriteStandardErrorLine(caption + QStringLiteral(": ") + prompt.simplified());
        return MsgBoxSafeAnswer(style);
    }
    if (responder()) return responder()(prompt, style, caption);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    // Qt would otherwise guess the format and could render a prompt containing tags as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    // Ctrl+C copies the title and the text, as desktop message boxes do.
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box,
                     [&] { QApplication::clipboard()->setText(caption + QStringLiteral("\n\n") + prompt); });
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    switch (style & 0x0f) {
    case vbOKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case vbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
    OpenBox open{&box};
    {
        Waiting waiting(&open);
        box.exec();
    }
    // Only a pressed button answers (the close box and Esc press the escape
    // button); a box closed any other way was not answered.
    QAbstractButton* pressed = box.clickedButton();
    if (open.closedUnanswered || !pressed) return MsgBoxSafeAnswer(style);
    switch (box.standardButton(pressed)) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return MsgBoxSafeAnswer(style);
    }
}

}  // namespace platform
