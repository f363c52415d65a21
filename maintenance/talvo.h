#pragma once
// The staff program's start-up module: entry point, media search, sound
// playback and the program-wide state.
#include <QString>

namespace talvo {

inline QString gMediaDrive;     // media root with a trailing separator, or empty; set once at start-up
inline bool gSoundFound = false;  // whether the last completed sound lookup found its file

// The program's entry point: the media search, then the login window.
void Main();

// Finds the media root: the first CD-ROM drive whose root holds the marker
// file, passing over drives without a disc; gMediaDrive is left naming that
// drive, or else the last CD-ROM drive examined. When neither a drive nor the
// current directory holds the marker, says so in a message box. Never fails.
void SearchMediaDrive();

// Looks for name + ".wav" in the current directory, the program folder's
// "sounds" folder, then the media root's "sounds" folder, and plays the
// first found with the wave player's flags when play is true. gSoundFound
// tells whether the lookup found it; a failure during the lookup (a media
// drive without a disc) leaves gSoundFound as it was. Never shows anything.
void PlayWaveSound(const QString& name, long flags, bool play);

}  // namespace talvo
