#include "platform/textlimit.h"

#include <QLineEdit>
#include <QValidator>

namespace platform {

namespace {

bool isPair(QStringView text, qsizetype i)
{
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

// Qt's default maxLength, which means no limit of the design.
constexpr int kNoLimit = 32767;

class CharacterLimit : public QValidator {
public:
    CharacterLimit(int characters, QObject* parent) : QValidator(parent), limit_(characters) {}

    State validate(QString& input, int& pos) const override
    {
        qsizetype excess = CharacterCount(input) - limit_;
        if (excess <= 0) return Acceptable;
        // The cursor stands where the new text ends: drop whole characters
        // from there backwards.
        qsizetype cut = qBound(qsizetype(0), qsizetype(pos), input.size());
        while (excess > 0 && cut > 0) {
            --cut;
            if (cut > 0 && input[cut].isLowSurrogate() && input[cut - 1].isHighSurrogate()) --cut;
            --excess;
        }
        if (excess > 0) {
            // Too long even without what stands before the cursor: keep the
            // first characters that fit.
            qsizetype end = 0;
            for (int kept = 0; kept < limit_ && end < input.size(); ++kept) end += isPair(input, end) ? 2 : 1;
            input.truncate(end);
            pos = int(end);
            return Acceptable;
        }
        input.remove(cut, pos - cut);
        pos = int(cut);
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

qsizetype CharacterCount(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); i += isPair(text, i) ? 2 : 1) ++n;
    return n;
}

void LimitCharacters(QLineEdit* box, int characters)
{
    box->setMaxLength(kNoLimit);
    box->setValidator(new CharacterLimit(characters, box));
}

void CountLimitsInCharacters(QWidget* form)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (box->maxLength() < kNoLimit) LimitCharacters(box, box->maxLength());
}

}  // namespace platform
