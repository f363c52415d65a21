#pragma once
#include <QString>
#include <functional>

namespace platform {

// Buttons and icons, combined with |, as the message-box function takes them.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// The answer: which button was pressed.
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Shows a modal message box and returns the button pressed. An empty title
// means the program's title. Closing an OK/Cancel box by its close box
// answers Cancel, a Yes/No box No. A box that closes unanswered in any other
// way (its event loop ended, hidden, the program closing) returns the safe
// answer of its style, never Yes or a lone OK for a question.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// The answer that does nothing harmful: No for Yes/No, Cancel for OK/Cancel,
// OK for an OK box.
int MsgBoxSafeAnswer(int style);

// Once the program closes by itself (on a signal) nobody is there to answer:
// every open box closes with its safe answer, and every later box is not
// shown (nor given to the responder): its title and text go to standard
// error as one line and the safe answer returns at once. Tests turn it off
// again.
void SetMsgBoxesUnattended(bool unattended);
bool MsgBoxesUnattended();

// Writes line, and a line end, to standard error at once: where what nobody
// is there to read is kept.
void WriteStandardErrorLine(const QString& line);

// Tests answer message boxes through a responder: it sees every box and
// returns the button to press. An empty responder restores real boxes.
using MsgBoxResponder = std::function<int(const QString& prompt, int style, const QString& title)>;
void SetMsgBoxResponder(MsgBoxResponder responder);

}  // namespace platform
