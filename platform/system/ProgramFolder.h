#pragma once
#include <QString>
#include <QStringList>

// The folder of the program file: where the sibling programs lie.
namespace sys {

QString programFolder();
QString programFilePath(const QString &fileName);
// Tests point the program at a folder of their own (empty restores the
// default); the folder then stands alone for configuration and writing too.
void setProgramFolder(const QString &folder);

// A configuration file (Admin.ini) as every program of the suite reads it:
// the program folder's (a development build, a folder copied to a desktop),
// else the user's ($XDG_CONFIG_HOME/qox, ~/.config/qox), else the machine's
// (/etc/qox, the package's). The first that exists; the program folder's
// when none does.
QString configFilePath(const QString &fileName);
// The path of fileName in the first of folders that holds it; in the first
// folder when none does.
QString firstHolding(const QString &fileName, const QStringList &folders);

// Where a program writes files of its own (the logs of unattended runs, the
// captcha picture): the program folder when it can be written and is not an
// installed one (under /usr), else the user's data folder ($XDG_DATA_HOME/qox,
// ~/.local/share/qox), made when missing.
QString writableFilePath(const QString &fileName);

} // namespace sys
