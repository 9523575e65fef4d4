#pragma once
#include <QString>

class QDialog;
class QLabel;
class QWidget;

// The dark-blue heading band of the store's full windows: the title in bold
// white and, at its right, a red "X" ("btnFechar") that closes the window.
QWidget *FaixaComFechar(QDialog *janela, const QString &titulo, QLabel **rotulo = nullptr);
