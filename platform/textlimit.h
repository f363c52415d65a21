#pragma once
// Text box limits counted in characters. Qt's own limit (maxLength) counts
// UTF-16 units and cuts a text at the unit where it ends, so a character
// beyond the basic plane (an emoji) typed into the last place is cut in half
// and stored as a replacement character. These limits count characters (code
// points), as a person does, and cut only between whole characters.
#include <QString>
#include <QStringView>

class QLineEdit;
class QWidget;

namespace platform {

// The characters (code points) of a text; a lone half of a pair counts as one.
qsizetype CharacterCount(QStringView text);

// Limits box to at most `characters` characters, in typing, pasting and
// setText alike: what goes beyond is cut at the last whole character that
// fits, before the cursor, so a paste keeps its beginning and the box keeps
// what it held. The box's own maxLength is lifted.
void LimitCharacters(QLineEdit* box, int characters);

// Every text box under form that a limit was designed for (its maxLength
// below Qt's default) gets that limit counted in characters instead.
void CountLimitsInCharacters(QWidget* form);

}  // namespace platform
