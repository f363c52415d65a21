#pragma once
// The record-maintenance pattern shared by the users, students and words
// windows: one row at a time in boxes bound to one data view, with Add,
// Update, Delete, Cancel and Exit, the validate step, the delete question
// and the position caption. Each window gives its values and its checks, and
// adds only what is its own.
#include "platform/datacontrol.h"
#include "platform/failure.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QGridLayout;

// The per-window values of the pattern.
struct RecordFormValues {
    const char* caption;         // the window's caption
    const char* dataView;        // the data view's name
    const char* database;        // file by bare name
    const char* table;
    const char* innerFrame;      // the inner frame's caption
    const char* positionPrefix;  // "Users record "
    const char* deleteQuestion;
    const char* deleteTitle;
    const char* addCaption = "&Add";
    const char* exitCaption = "E&xit";
};

// One check of the validate step: at the first that fails, its message is
// shown and the focus goes to its box.
struct RecordCheck {
    QWidget* box;
    std::function<bool()> passes;
    QString message;
};

class RecordForm : public QDialog {
    Q_OBJECT
public:
    // Opens the data view on the whole table; throws DbError when the file
    // or the table cannot be opened.
    RecordForm(const RecordFormValues& values, QWidget* parent = nullptr);
    ~RecordForm() override;

    platform::DataControl* data() const { return dat_; }

    QGroupBox* fraOutside;
    QGroupBox* fraInside;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

public slots:
    virtual void Form_Activate();
    virtual void data_Reposition();
    void data_Validate(int& action, bool& save);
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

protected:
    // For the window's constructor: the inner frame's contents (whose
    // designed length limits then count characters), its checks,
    // the box that Add moves the focus to, and the focus order. The focus
    // runs through `boxes`, then Add, Update, Delete and Cancel, then
    // `afterButtons`, then Exit; the first of `boxes` has it at the opening.
    // Last, with the boxes bound, openView shows the first row.
    void setInside(QWidget* boxes);
    void openView();
    void setChecks(QList<RecordCheck> checks) { checks_ = std::move(checks); }
    void setAddFocus(QWidget* box) { addFocus_ = box; }
    // The box, and its field, whose value names the row when a row is
    // dropped unsaved.
    void setRowKey(QLineEdit* box, const char* field)
    {
        keyBox_ = box;
        keyField_ = QString::fromLatin1(field);
    }
    void setFocusOrder(const QList<QWidget*>& boxes, const QList<QWidget*>& afterButtons = {});
    // Room for a window's own controls: beside the pattern's buttons inside
    // the outer frame, above the outer frame, and beside it.
    QVBoxLayout* buttonColumn() const { return buttons_; }
    QVBoxLayout* topArea() const { return top_; }
    QVBoxLayout* sideArea() const { return side_; }

    // What Add does after the new row has begun (the focus has moved).
    virtual void afterAdd() {}
    // The caption for the current position.
    void showPosition();

    void showEvent(QShowEvent* event) override;

private:
    QString rowName() const;
    // One line on standard error: the row (or the changes typed into it)
    // that is not saved, and why.
    void logDropped(const QString& why) const;

    RecordFormValues values_;
    platform::DataControl* dat_;
    QList<RecordCheck> checks_;
    QWidget* addFocus_ = nullptr;
    QLineEdit* keyBox_ = nullptr;
    QString keyField_;
    QWidget* firstFocus_ = nullptr;
    QVBoxLayout* buttons_;
    QVBoxLayout* top_;
    QVBoxLayout* side_;
    bool activated_ = false;
};

// Opens a record window modally over parent. A file or table that cannot be
// opened is shown, and no window opens.
template <class Window>
void OpenRecordWindow(QWidget* parent)
{
    platform::HandlerEdge([parent] {
        Window window(parent);
        window.exec();
    });
}
