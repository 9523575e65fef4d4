/*
 * Declares the supplier register dialog. It holds the supplier dataset with its invoice and item
 * detail queries, the two queries that fill its type and cost-centre combos, and the widgets of
 * its list, data and invoice pages. Toolbar actions call the public methods, and the private
 * helpers build the pages and the search buttons.
 */
#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace ui {
class FieldBinder;
class KeyCommands;
class RegisterToolbars;
class SearchBox;
}

// "Cadastro de Fornecedor": the suppliers, their document check before every
// save, and the purchase invoices of each with their items.
class TfrmFornecedor : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFornecedor(QWidget *parent = nullptr);

    // Tab indices of paginas, in the order the constructor adds the pages.
    enum Pagina { Listagem, Dados, Entrada };

    void incluir();
    void excluir();
    void atualizar();
    void salvar();
    void cancelar();

protected:
    // Cancels an edit and closes every dataset before closing.
    void done(int result) override;

private:
    data::Dataset tbFornecedor;
    data::Dataset qryNota;
    data::Dataset qryItens;
    data::Dataset tbTipos;
    data::Dataset tbGerencial;
    QTabWidget *paginas;
    ui::SearchBox *pesquisa;
    ui::RegisterToolbars *barras;
    QTableView *grdFornecedor;
    QTableView *grdNota;
    QTableView *grdItens;
    // Line edits by field name, filled as each bound edit is made, so code can focus fields such
    // as Nome or Cgccpf.
    QHash<QString, QLineEdit *> campos;
    QComboBox *cbTipo;
    QComboBox *cbGerencial;
    QPushButton *btnRelatorio;
    QWidget *criaDados(ui::FieldBinder *binder);
    QWidget *criaEntrada();
    // With codigo true, the SQL must hold %1 for the generated code condition instead of binding
    // :texto.
    void pesquisaPor(const QString &caption, const QString &sql, const QString &emptyMessage, bool codigo = false);
};
