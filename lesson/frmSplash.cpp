/*
 * Shows a frameless splash in the middle of the primary screen while start-up work goes on behind
 * it. The constructor starts a timer that swaps the logo between two pictures; Form_Load then
 * fills the labels, shows the window, starts the sound, preloads media and builds the sign-in
 * window. Its last step waits out what remains of the four seconds. Form_Unload stops the timer
 * and resets the gTickCount that the ticks raised.
 */
#include "lesson/frmSplash.h"

#include "lesson/data/catalogue.h"
#include "lesson/forms.h"
#include "lesson/frmSignin.h"
#include "lesson/talvo.h"
#include "platform/activation.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/mediaplayer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVersionNumber>

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    forms::EnsureArt();
    setupUi(this);
    setFixedSize(size());
    Image1->setPixmap(forms::StartupPictures::pixmap(QStringLiteral(":/startup/splash_picture.png")));
    ImageList1 = {forms::StartupPictures::pixmap(QStringLiteral(":/startup/splash_logo1.png")),
                  forms::StartupPictures::pixmap(QStringLiteral(":/startup/splash_logo2.png"))};
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
    platform::ActivationTracker::track(this, {}, {});
}

frmSplash::~frmSplash() { platform::ActivationTracker::untrack(this); }

void frmSplash::Form_Load()
{
    // Declared outside the list because two steps share it. If the work in between takes 1500 ms,
    // the last step waits 2500 ms more, not another 4000.
    qint64 start = 0;
    platform::ResumeNext({
        [] { talvo::gTickCount = 1; },
        [this] {
            const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
            lblVersion->setText(QStringLiteral("Version %1.%2.%3")
                                    .arg(v.majorVersion())
                                    .arg(v.minorVersion())
                                    .arg(v.microVersion()));
        },
        [this] { lblProductName->setText(platform::AppTitle()); },
        [this] {
            show();
            platform::ActivationTracker::activateNow(this);
        },
        [&start] { start = platform::Clock::msecs(); },
        [] { talvo::PlayWaveSound(QStringLiteral("buzz"), 1, false); },
        // The sign-in's music and welcome, decoded while the splash waits
        // anyway; the sign-in and lesson windows then find them ready.
        [] { platform::MediaPlayer::Preload(QString::fromLatin1(data::kMusicFile)); },
        [] { platform::MediaPlayer::Preload(QString::fromLatin1(data::kWelcomeFile)); },
        [this] { preparedSignin = frmSignin::Prepare(); },
        [&start] { platform::WaitUntil(start + 4000); },
    });
}

void frmSplash::Timer1_Timer()
{
    // Starting from 0, the first tick shows picture 1 and leaves 2; the next shows picture 2,
    // reaches 3 and wraps to 1. The list itself counts from 0, hence the minus 1 below.
    if (logoIndex < 1 || logoIndex > 2) logoIndex = 1;
    picLogo->setPixmap(ImageList1.value(logoIndex - 1));
    ++logoIndex;
    ++talvo::gTickCount;
    if (logoIndex > 2) logoIndex = 1;
    platform::DoEvents();
}

void frmSplash::Form_Unload()
{
    // Stopped before the reset below, so no later tick of this timer can raise gTickCount again.
    Timer1->stop();
    talvo::PlayWaveSound(QStringLiteral("dummy"), 1, false);
    talvo::gTickCount = 0;
}
