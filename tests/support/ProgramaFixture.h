#pragma once
#include "hub/Hub.h"
#include "tests/support/HubFixture.h"
#include <QDate>
#include <QStringList>
#include <memory>

class QComboBox;
class QTableView;
class QWidget;

// The whole program started as a user starts it (the same start its main
// runs), in the fixture's databases and program folder, driven through its
// windows' widgets: the menus clicked, list items chosen with the mouse, grid
// cells typed into.
class ProgramaFixture : public HubFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Today at 10:00 on the given day (the morning shift).
    void relogio(const QDate &dia);
    // Starts the program; false when it ended at once.
    bool inicia();
    // Signs in through the login window the main window shows first.
    void entraComo(const QString &nome, const QString &senha);
    // Clicks a menu bar title, then the items of the path in the menus that
    // open; a menu closed by a refused right ends the path.
    void clicaMenu(const QStringList &caminho);
    // Chooses an item of a list box with the mouse: the list opens, the item is clicked.
    static void escolheComMouse(QComboBox *lista, const QString &texto);
    // Makes a window the active one, as its modal opening does.
    static void ativa(QWidget &janela);
    QVariant valor(data::Connection &c, const QString &sql) { return c.scalar(sql); }

    QDate hoje;
    std::unique_ptr<Hub> hub;
    QStringList impressos; // the text printer's pages, as the preview shows them
};
