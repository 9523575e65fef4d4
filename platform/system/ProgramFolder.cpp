#include "platform/system/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>

namespace sys {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    return overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
}

QString programFilePath(const QString &fileName)
{
    return QDir(programFolder()).filePath(fileName);
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

} // namespace sys
