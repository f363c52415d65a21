// Letter entry: typing into the letter boxes, picking a letter on the
// alphabet strip and dropping it into a box, and Enter at window level.
#include "lesson/frmSpelling.h"

void frmSpelling::InstallLetterEntry() {}

void frmSpelling::Label1_Click(int /*Index*/) {}

void frmSpelling::txtLetter_Click(int /*Index*/) {}

void frmSpelling::txtLetter_KeyPress(int /*Index*/, int /*KeyAscii*/) {}

void frmSpelling::Form_KeyPress(int /*KeyAscii*/) {}
