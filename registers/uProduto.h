#pragma once
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include <QDialog>
#include <QHash>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
namespace ui {
class KeyCommands;
class RegisterToolbars;
class SearchBox;
}

// Working cost base "Pr.Custo": the purchase price with its IPI.
double CustoBaseProduto(double precoCompra, double percentualIpi);
// The advisory sale price "Pr.Calculado": freight, ICMS and margin each on the
// running total before it, rounded to cents (halves away from zero).
double PrecoCalculado(double custoBase, double percentualFrete, double percentualIcms, double percentualMargem);

// "Cadastro de Produto Fiscal": products of type "F" (fiscal) and "A" (both);
// "Cadastro de Produtos Geral": the same register over every type.
class TfrmProduto : public QDialog
{
    Q_OBJECT
public:
    enum class Tipos { Fiscais, Todos };
    explicit TfrmProduto(QWidget *parent = nullptr, const QStringList &arguments = {}, Tipos tipos = Tipos::Fiscais);


    // Searches of the list (Listagem).
    void porCodigo();
    void porDescricao();
    void porCodigoBarra();
    void porLetra(QChar letra);

    void incluir();
    void excluir();
    void atualizar();
    void salvar();
    void cancelar();
    void escolheSubGrupo();
    void escolheGrupo();

protected:
    void done(int result) override;

private:
    QString m_filtroTipo; // the types this register lists
    data::Dataset tbProduto;
    data::Dataset tbGrupo;
    data::Dataset tbSubGrupo;
    data::Dataset tbUnidades;
    data::Dataset qryEntrada;
    data::Dataset qrySaida;
    data::Dataset qryProdutoFornecedor;
    data::Dataset qryEstoque;
    QTabWidget *paginas;
    ui::SearchBox *pesquisa;
    ui::RegisterToolbars *barras;
    ui::KeyCommands *teclas;
    QTableView *grdProduto;
    QTableView *grdEntrada;
    QTableView *grdSaida;
    QTableView *grdFornecedor;
    QTableView *grdEstoque;
    QComboBox *cbUnidade;
    QPlainTextEdit *memAplicacao;
    QLabel *lblCodigoBarraGrande;
    void pesquisaProdutos(const QString &sql, const QVariant &pattern);
    void abreHistoricos();
    // A group or subgroup picker over the register's list; OK copies the
    // chosen row's columns (from, to) into the product.
    template <class Picker>
    void escolhe(data::Dataset &lista, const QString &chave, const QList<QPair<QString, QString>> &copias);
    QWidget *criaDados();
    QHash<QString, QLineEdit *> campos; // bound boxes by column
};
