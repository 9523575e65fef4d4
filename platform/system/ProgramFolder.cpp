#include "platform/system/ProgramFolder.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sys {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    return QDir(QStandardPaths::writableLocation(location)).filePath(QStringLiteral("qox"));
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

QString configFilePath(const QString &fileName)
{
    const QString beside = programFilePath(fileName);
    if (!overrideFolder().isEmpty() || QFileInfo::exists(beside))
        return beside;
    for (const QString &folder : {userFolder(QStandardPaths::GenericConfigLocation), QStringLiteral("/etc/qox")}) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    return beside;
}

QString writableFilePath(const QString &fileName)
{
    // An installed program's folder (under /usr) is the package's, even for root.
    const bool installed = programFolder().startsWith(QLatin1String("/usr/"));
    if (!overrideFolder().isEmpty() || (!installed && QFileInfo(programFolder()).isWritable()))
        return programFilePath(fileName);
    const QString folder = userFolder(QStandardPaths::GenericDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileName);
}

} // namespace sys
