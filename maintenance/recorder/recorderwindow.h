#pragma once
// The recorder's window: Record, Stop, Play and Save for one sound file.
#include "maintenance/recorder/recorder.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace recorder {

class RecorderWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecorderWindow(const QString& fileName, QWidget* parent = nullptr);

    QPushButton* cmdRecord;
    QPushButton* cmdStop;
    QPushButton* cmdPlay;
    QPushButton* cmdSave;
    QLabel* lblStatus;
    Recorder& recorder() { return recorder_; }

    void Record();
    void Stop();
    void Play();
    void Save();

private:
    void showState(const QString& text);
    QString fileName_;
    Recorder recorder_;
    QTimer* ticker_;
};

}  // namespace recorder
