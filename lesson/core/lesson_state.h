#pragma once
// The lesson window's public variables. The window is loaded afresh for every
// lesson, but these live from its first load until the program ends, so a
// value carries over from one lesson to the next unless a step resets it.

namespace lesson {

struct SpellingVariables {
    bool usingpersonallist = false;  // the lesson runs on the personal list
    short gSkipped = 0;              // words skipped in this lesson
    bool gCheckingWord = false;      // a clock tick is running the completeness test
    short gHintClicks = 0;           // hints taken on the word in hand
    bool gSoundOnOff = false;        // background music wanted
};

// Created on first use (the window's first load) and kept for the run.
SpellingVariables& SpellingState();

}  // namespace lesson
