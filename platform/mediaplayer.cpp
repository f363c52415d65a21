#include "platform/mediaplayer.h"

#include "platform/audio_internal.h"
#include "platform/drivelist.h"
#include "platform/waveout.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include "platform/sdl_api.h"

#include <algorithm>

namespace platform {
namespace {

// SDL_mixer plays one music at a time; the player that started it.
MediaPlayer* musicOwner = nullptr;

// A standard MIDI file, from a plain one or from the "data" chunk of a RIFF
// "RMID" wrapper; empty when the bytes are neither.
QByteArray midiFileBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("MThd")) return bytes;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "RMID") return {};
    qsizetype pos = 12;
    while (pos + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + pos + 4);
        const qsizetype body = pos + 8;
        if (qsizetype(size) > bytes.size() - body) return {};
        if (id == "data") return bytes.mid(body, size);
        pos = body + size + (size & 1);  // chunks are padded to an even length
    }
    return {};
}

// A file's sound, decoded once per run: the MIDI decoder loads its soundfont
// for every tune it opens, which costs more than anything else at a window's
// start. Kept by path, size and time of change, so that a file rewritten on
// disk is decoded afresh. Never freed: SDL's audio thread may still play one
// while the program exits.
struct Decoded {
    QByteArray midi;  // the decoder reads from it while the music plays
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
};

QHash<QString, Decoded*>& decodedFiles()
{
    static auto* files = new QHash<QString, Decoded*>;
    return *files;
}
int decodeCount = 0;

const Decoded* decoded(const QString& path)
{
    const QFileInfo info(path);
    const QString key = info.canonicalFilePath() + QLatin1Char('\n') + QString::number(info.size()) +
                        QLatin1Char('\n') + QString::number(info.lastModified().toMSecsSinceEpoch());
    if (const Decoded* known = decodedFiles().value(key)) return known;
    if (!EnsureAudio()) return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = file.readAll();
    auto* d = new Decoded;
    d->midi = midiFileBytes(bytes);
    if (!d->midi.isEmpty())
        d->music = sdl::fn().Mix_LoadMUS_RW(sdl::fn().SDL_RWFromConstMem(d->midi.constData(), int(d->midi.size())), 1);
    else
        d->chunk = sdl::fn().Mix_LoadWAV_RW(sdl::fn().SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
    ++decodeCount;
    if (!d->music && !d->chunk) {
        delete d;
        return nullptr;
    }
    decodedFiles().insert(key, d);
    return d;
}

}  // namespace

struct MediaPlayer::Impl {
    MediaPlayer* q;
    QString fileName;
    // Borrowed from the decoded files.
    Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    int volume = 0;
    int playCount = 1;
    int state = mpStopped;
    quint64 generation = 0;  // a finished call from an older play is stale

    void setState(int s)
    {
        if (s == state) return;
        const int old = state;
        state = s;
        emit q->PlayStateChange(old, s);
    }

    void halt()
    {
        ++generation;
        if (chunk && channel >= 0) sdl::fn().Mix_HaltChannel(channel);
        if (music && musicOwner == q) {
            sdl::fn().Mix_HaltMusic();
            musicOwner = nullptr;
        }
    }

    void unload()
    {
        halt();
        chunk = nullptr;
        music = nullptr;
    }

    void finished(quint64 gen)
    {
        if (gen != generation) return;
        if (musicOwner == q) musicOwner = nullptr;
        setState(mpStopped);
    }

    void applyVolume()
    {
        const int level = audio::mixerLevel(volume);
        if (chunk && channel >= 0) sdl::fn().Mix_Volume(channel, level);
        if (music && musicOwner == q) sdl::fn().Mix_VolumeMusic(level);
    }

    bool load(const QString& path)
    {
        const Decoded* sound = decoded(path);
        if (!sound) return false;
        music = sound->music;
        chunk = sound->chunk;
        return true;
    }
};

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent), d(std::make_unique<Impl>())
{
    d->q = this;
}

MediaPlayer::~MediaPlayer()
{
    audio::forgetTarget(this);
    d->unload();
    if (d->channel >= 0) audio::giveBackChannel(d->channel);
}

QString MediaPlayer::FileName() const { return d->fileName; }

bool MediaPlayer::Preload(const QString& fileName)
{
    const QString path = fileName.isEmpty() ? QString() : FindFilePathNoCase(fileName);
    return !path.isEmpty() && decoded(path) != nullptr;
}

int MediaPlayer::DecodeCount() { return decodeCount; }

void MediaPlayer::ForgetDecoded()
{
    // A player may still hold one: they stay allocated.
    decodedFiles().clear();
}

void MediaPlayer::setFileName(const QString& fileName)
{
    // A new file stops the old one; it never starts by itself.
    d->unload();
    d->setState(mpStopped);
    d->fileName.clear();
    if (fileName.isEmpty()) return;
    const QString path = FindFilePathNoCase(fileName);
    if (path.isEmpty() || !d->load(path)) return;
    d->fileName = fileName;
}

int MediaPlayer::Volume() const { return d->volume; }

void MediaPlayer::setVolume(int hundredthsOfDb)
{
    d->volume = std::clamp(hundredthsOfDb, -10000, 0);
    d->applyVolume();
}

int MediaPlayer::MixerVolume() const { return audio::mixerLevel(d->volume); }

int MediaPlayer::PlayCount() const { return d->playCount; }

void MediaPlayer::setPlayCount(int count) { d->playCount = std::max(0, count); }

void MediaPlayer::Play()
{
    if (d->state == mpPlaying || (!d->chunk && !d->music)) return;
    d->halt();
    const quint64 gen = d->generation;
    const int level = audio::mixerLevel(d->volume);
    Impl* impl = d.get();
    auto onEnd = [impl, gen] { impl->finished(gen); };
    if (d->chunk) {
        if (d->channel < 0) d->channel = audio::takeChannel();
        if (d->channel < 0) return;
        audio::onChannelFinished(d->channel, this, onEnd);
        sdl::fn().Mix_Volume(d->channel, level);
        // A count of 0 repeats until stopped.
        const int loops = d->playCount == 0 ? -1 : d->playCount - 1;
        if (sdl::fn().Mix_PlayChannel(d->channel, d->chunk, loops) < 0) return;
    } else {
        if (musicOwner && musicOwner != this) musicOwner->Stop();
        audio::onMusicFinished(this, onEnd);
        musicOwner = this;
        sdl::fn().Mix_VolumeMusic(level);
        // Mix_PlayMusic's count is how many times the tune plays (-1: until stopped).
        const int plays = d->playCount == 0 ? -1 : d->playCount;
        if (sdl::fn().Mix_PlayMusic(d->music, plays) < 0) {
            musicOwner = nullptr;
            return;
        }
    }
    d->setState(mpPlaying);
}

void MediaPlayer::Stop()
{
    d->halt();
    d->setState(mpStopped);
}

int MediaPlayer::PlayState() const { return d->state; }

}  // namespace platform
