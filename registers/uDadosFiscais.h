#pragma once
#include "platform/data/Dataset.h"
#include "registers/TabelasFiscais.h"
#include <QDialog>
#include <QHash>

class QLineEdit;
class QTableView;
namespace ui {
class SearchBox;
}

// "Dados Fiscais Produtos": searches products by their tax codes and sets the
// codes through the look-ups of the fiscal code tables.
class TFrmDadosFiscais : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDadosFiscais(QWidget *parent = nullptr);


    // The search of one button: the statement's column, the match and the
    // message for an empty box.
    void pesquisaPor(const QString &column, bool prefix, const QString &emptyMessage);
    void salvarDados();
    void cancelar();
    // Puts the product into editing, saves it and re-reads the list (before the CST look-up).
    void gravaProdutoAtual();

private:
    data::Dataset qryProduto;
    TabelasFiscais tabelas;
    ui::SearchBox *pesquisa;
    QTableView *grdProduto;
    void abreLookup(const QString &className, data::Dataset &tabela);
    QHash<QString, QLineEdit *> campos; // bound boxes by column
};
