#pragma once
// The lesson program's start-up module: entry point, sound playback, waits.
#include "lesson/core/talvo_state.h"

#include <QString>

namespace talvo {

// The program's entry point, called once when the program starts.
void Main();

// Finds the media root at start-up: the first CD-ROM drive whose root holds
// the marker file sets gMediaDrive; else the current directory's marker;
// else MSG003. Reading an empty drive throws platform::Failure, which ends
// the search with gMediaDrive naming that drive.
void SearchMediaDrive();

// Plays the named sound (no folder, no extension) from the first folder that
// holds it: the program folder, its "sounds" folder, then the media root's
// "sounds" folder. flags 0 waits for the end, 1 returns at once. A missing
// file or any failure plays nothing and shows nothing.
void PlayWaveSound(const QString& name, long flags, bool third);

// Waits n whole seconds while events go on being handled; yields at least once.
void WaitSeconds(short seconds);

}  // namespace talvo
