#pragma once
#include <QString>

// The folder of the program file: where Admin.ini and the sibling programs lie.
namespace sys {

QString programFolder();
QString programFilePath(const QString &fileName);
// Tests point the program at a folder of their own (empty restores the default).
void setProgramFolder(const QString &folder);

} // namespace sys
