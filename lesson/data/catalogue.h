#pragma once
// Names of the media files that the programs play and show. Sound names are
// completed with kSoundExtension by the sound lookups.
#include <QString>

namespace data {

inline constexpr const char* kSoundExtension = ".wav";
inline constexpr const char* kSoundsFolder = "sounds";
inline constexpr const char* kImagesFolder = "images";

// Sounds played by name.
inline constexpr const char* kSoundBuzz = "buzz";          // while the splash shows
inline constexpr const char* kSoundDummy = "dummy";        // splash closes, lesson window loads
inline constexpr const char* kGreetingSuffix = "hi";       // student's name + "hi"
inline constexpr const char* kLetterSoundPrefix = "sound"; // "sound" + letter
inline constexpr const char* kSoundSplash = "splash";      // picked letter dropped
inline constexpr const char* kSoundNotALetter = "notalet";
inline constexpr const char* kSoundWhoopsTry = "whoopstry";  // check with the first box empty
inline constexpr const char* kSoundWhatAreYou = "whatareyou"; // too many letters wrong
inline constexpr const char* kSoundWhoops = "whoops";      // a misspelt word
inline constexpr const char* kSoundPraiseDefault = "defaultg";
inline constexpr const char* kSoundPraiseGreat = "greatspe";
inline constexpr const char* kSoundPraiseFantastic = "Fantast";
inline constexpr const char* kSoundPraiseGotThat = "yougotth";
inline constexpr const char* kSoundVerifyStop = "verifyg"; // before the stop question
inline constexpr const char* kBibleSoundPrefix = "bible";  // "bible" + verse number
inline constexpr const char* kSoundFinishedList = "finishl";

// Files of the sign-in window's players, by bare name.
inline constexpr const char* kMusicFile = "sound1.rmi";
inline constexpr const char* kWelcomeFile = "spellwel.wav";
inline constexpr const char* kPleaseChooseFile = "pleasech.wav";
inline constexpr const char* kHurryUpFile = "hurryup.wav";

// Pictures and other files.
inline constexpr const char* kPictureBmp = ".bmp";
inline constexpr const char* kPictureGif = ".gif";
inline constexpr const char* kPictureWrd = ".wrd";
inline constexpr const char* kEndPicture = "END.bmp";  // in the current directory
inline constexpr const char* kRuleTextPrefix = "rule";
inline constexpr const char* kRuleTextExtension = ".txt";

// The greeting's sound name: the name without one trailing blank, then "hi"
// ("Tom " -> "Tomhi", "Tom  " -> "Tom hi", "Tom Brown" -> "Tom Brownhi").
QString GreetingSoundName(const QString& studentName);

// "sound" followed by the character as given ("sounda", "soundA").
QString LetterSoundName(QChar letter);

// "bible" followed by the verse number in decimal ("bible1").
QString BibleSoundName(int verse);

// The rule text file of a rule number ("rule3.txt", "rule12.txt").
QString RuleTextFileName(int rule);

}  // namespace data
