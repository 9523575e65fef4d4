/*
 * Runs suite programs found beside the executable, either detached with all three standard streams
 * on the null device, or by waiting in short slices that keep the event loop turning. findSibling
 * tries the name as given, then without ".exe", and accepts only an executable regular file.
 */
#include "platform/system/SiblingPrograms.h"
#include "platform/system/ProgramFolder.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>

namespace sys {

QString findSibling(const QString &fileName)
{
    QStringList candidates{fileName};
    if (fileName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidates << fileName.left(fileName.size() - 4);
    for (const QString &candidate : candidates) {
        const QFileInfo info(programFilePath(candidate));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return {};
}

bool startDetached(const QString &fileName, const QStringList &arguments)
{
    const QString path = findSibling(fileName);
    if (path.isEmpty())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setWorkingDirectory(programFolder());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool runAndWait(const QString &fileName, const QStringList &arguments)
{
    const QString path = findSibling(fileName);
    if (path.isEmpty())
        return false;
    // Heap-held so that a sibling still running when the application quits is
    // left alone instead of being killed with the process object.
    auto *process = new QProcess;
    process->setProgram(path);
    process->setArguments(arguments);
    process->setWorkingDirectory(programFolder());
    process->start();
    // A program that has not started within ten seconds counts as not run.
    if (!process->waitForStarted(10000)) {
        delete process;
        return false;
    }
    bool quitting = false;
    QMetaObject::Connection quit;
    if (auto *app = QCoreApplication::instance())
        quit = QObject::connect(app, &QCoreApplication::aboutToQuit, [&quitting] { quitting = true; });
    // Each round waits up to 100 ms for the end, then handles events for up to 100 ms. The loop
    // also ends once aboutToQuit fires or the application is closing down.
    while (process->state() != QProcess::NotRunning && !quitting && !QCoreApplication::closingDown()) {
        if (process->waitForFinished(100))
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    QObject::disconnect(quit);
    // Only a finished process is deleted here; one still running at quit keeps its object, and
    // true is returned either way.
    if (process->state() == QProcess::NotRunning)
        delete process;
    return true;
}

} // namespace sys
