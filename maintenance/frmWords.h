#pragma once
// The words window: the word list of the word database, with the rules
// list, the search, each word's sound and its recording.
#include "maintenance/recordform.h"
#include "ui_frmWords.h"
#include "ui_frmWords_lists.h"

class frmWords : public RecordForm {
    Q_OBJECT
public:
    explicit frmWords(QWidget* parent = nullptr);

    Ui::frmWordsBoxes ui;
    Ui::frmWordsLists lists;
    platform::DataControl* datRules;

    void Form_Activate() override;
    void data_Reposition() override;
    void txtWord_KeyPress(int& KeyAscii);
    void lstRules_Click();
    void txtSearch_Change();
    void cmdRecord_Click();
    void picSpeaker_Click();

    QPushButton* cmdRecord;

    // The rule number of a rules-list item: its first character when the
    // second is a comma, else its first two, as a whole number.
    static int RuleOfItem(const QString& item);
    // Why a word cannot name its sound file (it holds a path separator, a
    // drive prefix, "..", or a character that file names may not hold), or
    // empty when it can.
    static QString SoundFileRefusal(const QString& word);
    // The recorder program: the setting "recorder/program", else the
    // project's recorder beside this program.
    static QString RecorderProgram();

protected:
    void afterAdd() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the mouse went down on the rule already selected: that click
    // changes no selection, and runs the pick itself.
    bool clickOnSelectedRule_ = false;
};
