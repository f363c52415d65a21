#pragma once
// The screen-mode dialog, shown modally at start-up when the screen is
// smaller than 800 x 600: switch the display, or end the program.
#include "ui_frmScreen.h"

#include <QDialog>

class frmScreen : public QDialog, public Ui::frmScreen {
    Q_OBJECT
public:
    explicit frmScreen(QWidget* parent = nullptr);
    ~frmScreen() override;

    void cmdYes_Click();
    void cmdNo_Click();
};

// Whether the screen is at least 800 x 600 pixels (the colour depth is not
// tested).
namespace modGetSR {
bool ScreenIsLargeEnough();
}

// Switches the display to the first mode of that size and depth that it
// offers, keeps it as the default, and reports the outcome in a message box.
namespace modDynamicChange {
void ChangeScreenMode(short width, short height, short bitsPerPel);
}
