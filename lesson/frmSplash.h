#pragma once
// The splash: the program's title and version with a buzzing, flapping logo
// while the program starts. Its load holds start-up for 4 seconds.
#include "ui_frmSplash.h"

#include <memory>

#include <QList>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class frmSignin;

class frmSplash : public QWidget, public Ui::frmSplash {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    void Form_Load();  // returns after the 4-second wait
    void Timer1_Timer();
    void Form_Unload();

    QList<QPixmap> ImageList1;  // the two logo pictures, numbered 1 and 2
    // The sign-in window, built during the wait for its load to take; it
    // goes with the splash when nobody took it.
    std::unique_ptr<frmSignin> preparedSignin;
    QTimer* Timer1 = nullptr;   // 200 ms, running from the start
    short logoIndex = 0;
};
