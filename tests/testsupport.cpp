#include "testsupport.h"

#include "platform/msgbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString SampleDir() { return QStringLiteral(TUTOR_SAMPLE_DIR); }

ContentFolder::ContentFolder(bool withMedia) : previousDir_(QDir::currentPath())
{
    const QDir sample(SampleDir());
    for (const QFileInfo& fi : sample.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = dir_.filePath(fi.fileName());
        if (fi.suffix().compare("mdb", Qt::CaseInsensitive) == 0)
            QFile::copy(fi.absoluteFilePath(), target);
        else if (withMedia)
            QFile::link(fi.absoluteFilePath(), target);
    }
    QDir::setCurrent(dir_.path());
}

ContentFolder::~ContentFolder() { QDir::setCurrent(previousDir_); }

MsgBoxScript::MsgBoxScript()
{
    platform::SetMsgBoxResponder([this](const QString& prompt, int style, const QString& title) {
        shown_.append({prompt, style, title});
        if (!answers_.isEmpty()) return answers_.takeFirst();
        switch (style & 0x0f) {
        case platform::vbYesNo: return int(platform::vbYes);
        default: return int(platform::vbOK);
        }
    });
}

MsgBoxScript::~MsgBoxScript() { platform::SetMsgBoxResponder({}); }

}  // namespace testsupport
