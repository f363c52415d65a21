/*
 * Collects sound from an SDL capture callback in a byte buffer, plays that buffer through a second
 * device and writes it out as a WAV file. The capture device is opened once, on construction, and
 * stays paused except while recording; playback opens a device of its own each time. SDL runs the
 * callback on its own thread, so the buffer is read and changed under lock_.
 */
#include "maintenance/recorder/recorder.h"

#include <QSaveFile>
#include <QtEndian>
#include <SDL.h>

namespace recorder {

Recorder::Recorder()
{
    // SDL would otherwise take SIGTERM and SIGINT for events nobody reads;
    // the program handles them itself.
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
    sdlUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!sdlUp_) {
        captureError_ = QString::fromUtf8(SDL_GetError());
        return;
    }
    openCapture();
}

Recorder::~Recorder()
{
    // Both devices close before the audio subsystem quits, and closing the capture device ends the
    // callbacks that use this object.
    if (captureDevice_) SDL_CloseAudioDevice(captureDevice_);
    if (playDevice_) SDL_CloseAudioDevice(playDevice_);
    if (sdlUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Recorder::openCapture()
{
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16LSB;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Recorder::captured;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts from whatever the device gives: the samples arrive as asked.
    captureDevice_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (captureDevice_ == 0) {
        captureError_ = QString::fromUtf8(SDL_GetError());
        if (captureError_.isEmpty()) captureError_ = QStringLiteral("no capture device");
        return false;
    }
    captureError_.clear();
    return true;
}

void Recorder::captured(void* self, unsigned char* stream, int len)
{
    auto* r = static_cast<Recorder*>(self);
    std::lock_guard<std::mutex> hold(r->lock_);
    if (r->recording_) r->samples_.append(reinterpret_cast<const char*>(stream), len);
}

bool Recorder::Record()
{
    if (!captureDevice_) return false;
    // Ends a playback or an earlier recording. The buffer is then emptied and the flag set under
    // one lock, so the new recording starts from nothing.
    Stop();
    {
        std::lock_guard<std::mutex> hold(lock_);
        samples_.clear();
        recording_ = true;
    }
    SDL_PauseAudioDevice(captureDevice_, 0);
    return true;
}

void Recorder::Stop()
{
    // Pausing happens outside lock_: SDL pauses under its device lock, which it also holds while
    // captured waits for lock_, so nesting the two here could deadlock.
    if (captureDevice_) SDL_PauseAudioDevice(captureDevice_, 1);
    {
        std::lock_guard<std::mutex> hold(lock_);
        recording_ = false;
    }
    if (playDevice_) {
        SDL_CloseAudioDevice(playDevice_);
        playDevice_ = 0;
    }
}

bool Recorder::Play()
{
    Stop();
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16LSB;
    want.channels = 1;
    want.samples = 1024;
    playDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!playDevice_) return false;
    const QByteArray data = samples();
    // With no callback in want the device plays from a queue, and SDL copies the bytes into it, so
    // data may go when this returns.
    SDL_QueueAudio(playDevice_, data.constData(), Uint32(data.size()));
    SDL_PauseAudioDevice(playDevice_, 0);
    return true;
}

QByteArray Recorder::samples() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return samples_;
}

qsizetype Recorder::sampleCount() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return samples_.size() / 2;
}

QByteArray Recorder::WaveFile(const QByteArray& samples)
{
    auto u32 = [](QByteArray& out, quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [](QByteArray& out, quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    // An odd last byte is dropped, since a sample takes two: 5 bytes give a dataSize of 4.
    const quint32 dataSize = quint32(samples.size() & ~qsizetype(1));
    QByteArray out;
    out.reserve(44 + int(dataSize));
    out.append("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: one second is 44100 data bytes, so
    // 44136 stands here.
    u32(out, 36 + dataSize);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(out, 16);
    u16(out, 1);          // PCM
    u16(out, 1);          // mono
    u32(out, kRate);
    u32(out, kRate * 2);  // bytes per second
    u16(out, 2);          // bytes per frame
    u16(out, 16);         // bits per sample
    out.append("data", 4);
    u32(out, dataSize);
    out.append(samples.constData(), dataSize);
    return out;
}

bool Recorder::Save(const QString& fileName, QString* error) const
{
    QSaveFile file(fileName);
    // The steps stop at the first failure, and without a commit an existing file stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(WaveFile(samples())) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace recorder
