#pragma once
// The lesson program's program-wide state, shared by its windows.
#include <QString>

namespace talvo {

inline QString gMediaDrive;      // media root with a trailing separator, or empty
inline bool gFirstSignin = false;

inline short gStudentID = 0;     // 0 when nobody is signed in
inline QString gStudentName;
inline short gLevel = 0;         // data::LessonLevel

inline QString gCurrentWord;     // "END" once the list is exhausted
inline QString gRule1 = "0";     // the current word's rule numbers as text
inline QString gRule2 = "0";
inline QString gRule3 = "0";

inline long gTickCount = 0;      // splash ticks, then word-clock ticks

inline int gCorrectCount = 0;    // words right in this lesson
inline int gIncorrectCount = 0;  // words wrong in this lesson

inline QString gSelectedLetter;  // the letter last picked on the alphabet strip
inline bool gLetterSelected = false;
inline int gBibleVerse = 0;
inline bool gBibleMode = false;

// The lesson window's flying sprite, in pixels of the window's inner area.
inline short gSpriteX = 0;
inline short gSpriteY = 0;       // 120 or 230: the two lanes
inline short gSpriteWidth = 0;
inline short gSpriteHeight = 0;

}  // namespace talvo
