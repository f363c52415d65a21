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
// answers Cancel; a Yes/No box has no close box.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Tests answer message boxes through a responder: it sees every box and
// returns the button to press. An empty responder restores real boxes.
using MsgBoxResponder = std::function<int(const QString& prompt, int style, const QString& title)>;
void SetMsgBoxResponder(MsgBoxResponder responder);

}  // namespace platform
