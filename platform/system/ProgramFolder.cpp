/*
 * Resolves file locations around one override folder held in a static string. While it is set, it
 * stands alone for the program folder, configuration and writable files. Otherwise the
 * executable's folder is used, configuration searches it, the user's config folder and /etc/qox in
 * turn, and writing falls back to the user's data folder.
 */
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
    if (!overrideFolder().isEmpty())
        return programFilePath(fileName);
    return firstHolding(fileName, {programFolder(), userFolder(QStandardPaths::GenericConfigLocation), QStringLiteral("/etc/qox")});
}

QString firstHolding(const QString &fileName, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo::exists(path))
            return path;
    }
    // With nothing found, the first folder is still named, so a caller writing a new file creates
    // it there; with no folders, the bare name comes back.
    return folders.isEmpty() ? fileName : QDir(folders.first()).filePath(fileName);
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
