#pragma once
#include "platform/data/Dataset.h"
#include <QDialog>
#include <QHash>

class QComboBox;
class QGridLayout;
class QLayout;
class QLineEdit;
class QTableView;
namespace ui {
class RegisterToolbars;
class SearchBox;
}

// "Condições de Pagamento": how a sale is split and paid (table `parcela`).
class TfrmParcelas : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmParcelas(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    data::Dataset tbParcela;
    data::Dataset tbTipoCartao;
    data::Dataset tbAplicacao;
    ui::RegisterToolbars *barras;
    ui::SearchBox *pesquisa;
    QTableView *grdParcela;
    QHash<QString, QLineEdit *> campos;
    QComboBox *cbAplicacao;
    QComboBox *cbEspecie;
    QComboBox *cbTipo;

    void incluir();
    void alterar();
    void excluir();
    void incluiBanco();
    // A copy of the current condition under a new code the database gives;
    // the list moves to it.
    void duplicaRegistro();

    void declaraTabelas();
    void montaBarras();
    QGridLayout *montaEdicao();
    void ligaEspecie();
    QLayout *montaLista();
    void montaPesquisas();
    void pesquisaPor(const QString &caption, const QString &column, const QString &orderBy, const QString &emptyMessage);
};
