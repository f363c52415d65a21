/*
 * Puts four buttons and a status line over one Recorder for a single target file. The handlers act
 * on the recorder first, then set the buttons or the text from the outcome, while a timer shows
 * the growing length of a recording. Play and Save end a running recording through Stop, so they
 * work on a finished take, and the file is written only by Save.
 */
#include "maintenance/recorder/recorderwindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace recorder {

RecorderWindow::RecorderWindow(const QString& fileName, QWidget* parent) : QWidget(parent), fileName_(fileName)
{
    setWindowTitle(QStringLiteral("Sound Recorder - %1").arg(QFileInfo(fileName).fileName()));
    auto* name = new QLabel(QFileInfo(fileName).fileName(), this);
    // Plain text shows a file name with markup characters literally.
    name->setTextFormat(Qt::PlainText);
    lblStatus = new QLabel(this);
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    cmdRecord = new QPushButton(QStringLiteral("&Record"), this);
    cmdStop = new QPushButton(QStringLiteral("&Stop"), this);
    cmdPlay = new QPushButton(QStringLiteral("&Play"), this);
    cmdSave = new QPushButton(QStringLiteral("Sa&ve"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdRecord, cmdStop, cmdPlay, cmdSave}) buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(name);
    column->addLayout(buttons);
    column->addWidget(lblStatus);

    connect(cmdRecord, &QPushButton::clicked, this, &RecorderWindow::Record);
    connect(cmdStop, &QPushButton::clicked, this, &RecorderWindow::Stop);
    connect(cmdPlay, &QPushButton::clicked, this, &RecorderWindow::Play);
    connect(cmdSave, &QPushButton::clicked, this, &RecorderWindow::Save);
    ticker_ = new QTimer(this);
    ticker_->setInterval(200);
    connect(ticker_, &QTimer::timeout, this, [this] {
        // The count grows on SDL's thread between ticks: 33075 samples at 22050 a second show as
        // 1.5 s.
        showState(QStringLiteral("Recording... %1 s").arg(double(recorder_.sampleCount()) / kRate, 0, 'f', 1));
    });

    cmdStop->setEnabled(false);
    cmdPlay->setEnabled(false);
    cmdSave->setEnabled(false);
    if (!recorder_.canRecord()) {
        // Nothing can be recorded, so nothing is ever written.
        cmdRecord->setEnabled(false);
        showState(QStringLiteral("No sound recording device was found, so nothing can be recorded (%1).")
                      .arg(recorder_.captureError()));
    } else {
        showState(QStringLiteral("Press Record and speak the word."));
    }
}

void RecorderWindow::showState(const QString& text) { lblStatus->setText(text); }

void RecorderWindow::Record()
{
    // Success has already discarded the earlier samples and ended a playback, so Play and Save go
    // off until Stop. On failure the buttons keep their state.
    if (!recorder_.Record()) return;
    ticker_->start();
    cmdStop->setEnabled(true);
    cmdPlay->setEnabled(false);
    cmdSave->setEnabled(false);
    showState(QStringLiteral("Recording..."));
}

void RecorderWindow::Stop()
{
    // Read before the recorder stops, which clears the flag; it tells the end of a recording from
    // the end of a playback.
    const bool wasRecording = recorder_.recording();
    recorder_.Stop();
    ticker_->stop();
    // A stop before the first block arrives leaves no samples, and Play and Save are then
    // disabled.
    const bool any = recorder_.sampleCount() > 0;
    cmdPlay->setEnabled(any);
    cmdSave->setEnabled(any);
    cmdStop->setEnabled(false);
    if (wasRecording)
        showState(QStringLiteral("Recorded %1 s. Press Save to keep it.")
                      .arg(double(recorder_.sampleCount()) / kRate, 0, 'f', 1));
}

void RecorderWindow::Play()
{
    // The window's own Stop also halts the ticker, whose next tick would otherwise overwrite the
    // playing text.
    if (recorder_.recording()) Stop();
    if (recorder_.Play()) {
        cmdStop->setEnabled(true);
        showState(QStringLiteral("Playing..."));
    } else {
        showState(QStringLiteral("The sound cannot be played here."));
    }
}

void RecorderWindow::Save()
{
    if (recorder_.recording()) Stop();
    if (recorder_.sampleCount() == 0) return;  // nothing recorded: the file stays as it is
    QString error;
    // A failed save keeps the samples in memory, so Save can be pressed again.
    if (recorder_.Save(fileName_, &error))
        showState(QStringLiteral("Saved into %1.").arg(QFileInfo(fileName_).fileName()));
    else
        showState(QStringLiteral("Cannot save into %1: %2").arg(QFileInfo(fileName_).fileName(), error));
}

}  // namespace recorder
